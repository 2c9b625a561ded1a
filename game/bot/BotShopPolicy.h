#pragma once
// What the autoplay bot does when the shop is up: leave it by its back control (the default), or
// buy the cheapest coin character the balance pays for and play with it. Set once before a run
// (backswing --bot --bot-shop buy); the choice depends on the game's state only, so a seed still
// reproduces the run.
class BotShopPolicy {
public:
    enum Policy { Leave, Buy };
    static Policy Get() { return Value(); }
    static void Set(Policy policy) { Value() = policy; }

private:
    static Policy& Value() {
        static Policy policy = Leave;
        return policy;
    }
};
