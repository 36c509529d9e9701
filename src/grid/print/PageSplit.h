// Page breaks of one axis, computed from the printed indices and their sizes. A break at index i ends
// a page after i. Title indices form runs of consecutive values that are never split: head runs are
// repeated at the top of every page, tail runs at the bottom.
#pragma once

#include <cstdint>
#include <vector>

#include "grid/api/GridTypes.h"

struct TAxisLayout {
    std::vector<int> Items; // the printed indices, ascending and distinct
    std::vector<int> Sizes; // the size of each printed index
    std::vector<int> Heads; // title indices, ascending and distinct; an index in both lists is a head
    std::vector<int> Tails;
    std::vector<int> Manual; // manual breaks, ascending and distinct
    int64_t Capacity = 0;    // the room of a page in the units of Sizes
    int RowsPerPage = 0;     // > 0: a fixed count of indices per page
    int TotalPages = 0;      // > 0: a fixed number of pages
    TSplitMode Mode = smAutoRange;
};

// Every break of the axis, ascending and distinct. Each step moves on by at least one printed
// index, so the work is linear in the printed indices (times the log of the title runs).
std::vector<int> SplitAxis(const TAxisLayout& Layout);
