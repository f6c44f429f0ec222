#pragma once

namespace quorvex {

/// A counter that numbers the rows of an id table in the order in which they are declared.
class cEnumID {
public:
    constexpr explicit cEnumID(int nEnumIDStartingValue = 0) : g_nEnumID(nEnumIDStartingValue) {}

    constexpr int Get() { return g_nEnumID++; }

private:
    int g_nEnumID;
};

}  // namespace quorvex
