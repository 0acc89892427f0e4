// Choosing a codec by file name, and the file input and output around them.
#include "imagefiles/image_files.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>

namespace imagefiles {
namespace {

enum class Format { unknown, bmp, tga };

// Only the text after the last dot counts, so "a.old.BMP" is bmp. For a path like "a.b/c" that
// text is "b/c", which matches nothing and gives unknown.
Format formatOf(const std::string& path)
{
    const auto dot = path.find_last_of('.');
    if (dot == std::string::npos)
        return Format::unknown;
    std::string extension = path.substr(dot + 1);
    // The parameter is unsigned char because tolower is undefined for the negative values a plain
    // char may hold.
    std::ranges::transform(extension, extension.begin(),
                           [](unsigned char c) { return char(std::tolower(c)); });
    if (extension == "bmp")
        return Format::bmp;
    if (extension == "tga")
        return Format::tga;
    return Format::unknown;
}

void setError(std::string* error, std::string message)
{
    if (error)
        *error = std::move(message);
}

} // namespace

// The name is judged before the file is opened, so an unknown extension fails without touching the
// disk.
std::optional<Bitmap> readImageFile(const std::string& path, std::string* error)
{
    const Format format = formatOf(path);
    if (format == Format::unknown) {
        setError(error, path + ": not a .bmp or .tga file name");
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        setError(error, path + ": cannot be opened");
        return std::nullopt;
    }
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                          std::istreambuf_iterator<char>()};
    if (in.bad()) {
        setError(error, path + ": read failed");
        return std::nullopt;
    }
    std::string reason;
    // The reason goes into a local string first, so that the path can be put in front of it even
    // though the caller's error may be null.
    auto bitmap = format == Format::bmp ? readBmp(bytes, &reason) : readTga(bytes, &reason);
    if (!bitmap)
        setError(error, path + ": " + reason);
    return bitmap;
}

bool writeImageFile(const std::string& path, const Bitmap& bitmap, std::string* error)
{
    const Format format = formatOf(path);
    if (format == Format::unknown) {
        setError(error, path + ": not a .bmp or .tga file name");
        return false;
    }
    // Encoding comes before opening, because opening with trunc empties an existing file. A bitmap
    // that cannot be encoded leaves the old file as it was.
    const auto bytes = format == Format::bmp ? writeBmp32(bitmap) : writeTga32(bitmap);
    if (bytes.empty()) {
        setError(error, path + ": the bitmap's size does not match its pixels or the format's limits");
        return false;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // Closing flushes what is still buffered, so the test below sees a failure of the last write
    // too. A file that could not be opened is also reported there.
    out.close();
    if (!out) {
        setError(error, path + ": write failed");
        return false;
    }
    return true;
}

} // namespace imagefiles
