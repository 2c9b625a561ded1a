#pragma once
// Base of every saved record: the format version it was last written with.

class SecureData {
public:
    virtual ~SecureData() = default;
    bool operator==(const SecureData&) const = default;

    int dataVersion = 0;  // format version of the record as last written
};
