#pragma once

#include <QString>
#include <optional>

// How close the pictures of a movie are to those of a reference movie, by ffmpeg's psnr filter.
namespace PictureQuality {

struct Psnr {
    double y = 0;
    double u = 0;
    double v = 0;
    double average = 0; // over the three planes, weighted by their sizes
};

// Both movies as ffmpeg shows them (turned upright where a display matrix says so), scaled to width x
// height and taken as 4:2:0 video range, picture for picture in their order; nothing when ffmpeg fails.
std::optional<Psnr> psnr(const QString& movie, const QString& reference, int width, int height);

} // namespace PictureQuality
