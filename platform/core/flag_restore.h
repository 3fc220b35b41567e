#pragma once

// Sets a flag, or any other value, for the length of a scope and gives it back its value when the
// scope ends, however it ends.
template <class T>
class FlagRestore {
public:
    FlagRestore(T& flag, T value) : flag_(flag), saved_(flag) { flag_ = value; }
    ~FlagRestore() { flag_ = saved_; }
    FlagRestore(const FlagRestore&) = delete;
    FlagRestore& operator=(const FlagRestore&) = delete;

private:
    T& flag_;
    T saved_;
};
