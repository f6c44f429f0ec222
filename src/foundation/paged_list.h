#pragma once

#include <algorithm>
#include <span>
#include <vector>

#include "foundation/pages.h"

/// Cuts a list into pages, which count from 1.
namespace quorvex::bList {

template <class Item>
int bPages(int nIPP, const std::vector<Item>& list) {
    return cPages::Calculate(static_cast<int>(list.size()), nIPP);
}

/// The last page may be short. A page that does not exist gives the nearest one that does.
template <class Item>
std::span<const Item> bPage(int nPage, int nIPP, const std::vector<Item>& list) {
    if (bPages(nIPP, list) == 0) {
        return {};
    }
    const int first = (std::clamp(nPage, 1, bPages(nIPP, list)) - 1) * nIPP;
    const auto rest = std::span(list).subspan(first);
    return rest.first(std::min<std::size_t>(nIPP, rest.size()));
}

}  // namespace quorvex::bList
