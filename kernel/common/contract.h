#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <source_location>
#include <string>
#include <string_view>

// Base of every kernel class whose operations check contracts. A check raises its exception
// exactly when its condition is false. The store of old values lets an operation record a value
// on entry and compare it on exit.
class CContract {
public:
    CContract() = default;
    CContract(const CContract&) = default;
    CContract& operator=(const CContract&) = default;
    virtual ~CContract() = default;

    virtual bool Invariant() const { return true; }

    // Records value under name, replacing an earlier entry of that name.
    void StoreOld(std::string_view name, std::int32_t value);
    // The value recorded under name, 0 when there is none.
    std::int32_t FetchOld(std::string_view name) const;

protected:
    // Precondition: an argument or the object's state on entry; raises CRequire.
    static void Require(bool condition, const char* message,
                        std::source_location where = std::source_location::current());
    // Postcondition: the effect of the operation; raises CEnsure.
    static void Ensure(bool condition, const char* message,
                       std::source_location where = std::source_location::current());
    // Consistency inside an operation; raises CCheck.
    static void Check(bool condition, const char* message,
                      std::source_location where = std::source_location::current());

private:
    std::map<std::string, std::int32_t, std::less<>> old_;
};
