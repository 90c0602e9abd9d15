/*
 * Display positions come from sorting each IDR-to-IDR run by order count, and the reorder delay
 * follows from them.
 */
#include "PresentationOrder.h"

#include <algorithm>
#include <numeric>

namespace mp4creator {

PresentationTiming presentationTiming(const std::vector<PictureOrder>& pictures) {
    PresentationTiming timing;
    timing.presentationIndex.resize(pictures.size());
    std::size_t runStart = 0;
    while (runStart < pictures.size()) {
        // The first picture starts a run even when it is not an IDR.
        std::size_t runEnd = runStart + 1;
        while (runEnd < pictures.size() && !pictures[runEnd].idr)
            ++runEnd;
        std::vector<std::size_t> byOrderCount(runEnd - runStart);
        std::iota(byOrderCount.begin(), byOrderCount.end(), runStart);
        std::stable_sort(byOrderCount.begin(), byOrderCount.end(), [&](std::size_t a, std::size_t b) {
            return pictures[a].pictureOrderCount < pictures[b].pictureOrderCount;
        });
        for (std::size_t rank = 0; rank < byOrderCount.size(); ++rank)
            timing.presentationIndex[byOrderCount[rank]] = static_cast<long long>(runStart + rank);
        runStart = runEnd;
    }
    // Example: one run with counts 0, 6, 2, 4 sorts to pictures 0, 2, 3, 1, giving positions 0, 3,
    // 1, 2. Picture 2 is decoded at position 2 but shown at 1, so the delay is 1.
    for (std::size_t i = 0; i < pictures.size(); ++i)
        timing.reorderDelay =
            std::max(timing.reorderDelay, static_cast<long long>(i) - timing.presentationIndex[i]);
    return timing;
}

} // namespace mp4creator
