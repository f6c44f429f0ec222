#pragma once

/// Counts the pages of a list.
namespace quorvex::cPages {

/// The pages needed at `nIPP` items a page; none if either number is not above 0.
constexpr int Calculate(int nTotalItems, int nIPP) {
    return nTotalItems > 0 && nIPP > 0 ? (nTotalItems - 1) / nIPP + 1 : 0;
}

}  // namespace quorvex::cPages
