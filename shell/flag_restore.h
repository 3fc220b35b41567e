#pragma once

// Sets a flag for the length of a scope and gives it back its value when the scope ends, however
// it ends.
class FlagRestore {
public:
    FlagRestore(bool& flag, bool value) : flag_(flag), saved_(flag) { flag_ = value; }
    ~FlagRestore() { flag_ = saved_; }
    FlagRestore(const FlagRestore&) = delete;
    FlagRestore& operator=(const FlagRestore&) = delete;

private:
    bool& flag_;
    bool saved_;
};
