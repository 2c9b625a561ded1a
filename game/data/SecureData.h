#pragma once
// Base of every saved record: the format version it was last written with.

class SecureData {
public:
    virtual ~SecureData() = default;

    int dataVersion = 0;  // format version of the record as last written
};
