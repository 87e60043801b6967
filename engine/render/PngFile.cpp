// The PNG writer of screenshots, small enough to keep in the repository: each row takes the
// filter that leaves the smallest residuals, zlib packs them at its best level, and an
// opaque picture leaves out its alpha.
#include <array>
#include <cstdint>
#include <cstdlib>
#include <fstream>

#include <zlib.h>

#include "engine/render/Images.h"

namespace gf::images {
namespace {

using Bytes = std::vector<unsigned char>;

// Highest byte first, the order PNG uses: 640 becomes 00 00 02 80.
void PutU32(Bytes& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back((unsigned char)(v >> shift));
}

// The type is four letters plus the string's terminator, which is not written. The length counts
// the data alone, while the checksum covers type and data but not the length.
void PutChunk(Bytes& out, const char (&type)[5], const Bytes& data) {
    PutU32(out, std::uint32_t(data.size()));
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    const uLong crc = crc32(0L, out.data() + start, uInt(out.size() - start));
    PutU32(out, std::uint32_t(crc));
}

// Picks whichever of left, above and upper left is nearest to a + b - c. For 10, 20 and 12 the
// estimate is 18, so 20 is chosen. Ties must go to a, then b, since a PNG reader repeats the same
// choice.
int Paeth(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

// The five PNG filters of one row; `prev` is the row above (zeros for the first).
unsigned char Residual(int filter, const unsigned char* row, const unsigned char* prev, std::size_t x, int bpp) {
    // `bpp` is bytes per pixel, so this is the same channel of the pixel to the left, or 0 at the
    // row's start.
    const int a = x >= std::size_t(bpp) ? row[x - bpp] : 0;
    const int b = prev[x];
    const int c = x >= std::size_t(bpp) ? prev[x - bpp] : 0;
    const int predicted = filter == 1 ? a : filter == 2 ? b : filter == 3 ? (a + b) / 2 : filter == 4 ? Paeth(a, b, c) : 0;
    // The difference wraps modulo 256 and the reader's addition wraps back: 5 predicted as 250 is
    // stored as 11, and 250 + 11 = 261 gives 5 again.
    return (unsigned char)(row[x] - predicted);
}

// Filtered scanlines: each row's filter byte, then its residuals.
Bytes FilteredRows(const Bytes& pixels, int width, int height, int bpp) {
    const std::size_t stride = std::size_t(width) * std::size_t(bpp);
    const Bytes zeros(stride, 0);
    Bytes out;
    out.reserve((stride + 1) * std::size_t(height));
    std::array<Bytes, 5> trial;
    for (Bytes& t : trial) t.resize(stride);
    for (int y = 0; y < height; ++y) {
        const unsigned char* row = pixels.data() + stride * std::size_t(y);
        // Prediction uses the unfiltered row above, never its residuals.
        const unsigned char* prev = y > 0 ? row - stride : zeros.data();
        int best = 0;
        std::uint64_t bestCost = UINT64_MAX;
        for (int f = 0; f < 5; ++f) {
            std::uint64_t cost = 0;  // residuals read as signed: small ones compress best
            for (std::size_t x = 0; x < stride; ++x) {
                trial[f][x] = Residual(f, row, prev, x, bpp);
                // A byte of 255 counts as -1 and costs 1, not 255.
                cost += std::uint64_t(std::abs(int((signed char)trial[f][x])));
            }
            // On a tie the lower filter number stays, because only a smaller cost replaces it.
            if (cost < bestCost) bestCost = cost, best = f;
        }
        out.push_back((unsigned char)best);
        out.insert(out.end(), trial[best].begin(), trial[best].end());
    }
    return out;
}

bool Deflate(const Bytes& in, Bytes& out) {
    z_stream z{};
    if (deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, 15, 9, Z_FILTERED) != Z_OK) return false;
    // deflateBound needs the initialised stream. Room for the worst case lets a single deflate
    // call with Z_FINISH complete; the buffer is cut to the bytes really written afterwards.
    out.resize(deflateBound(&z, uLong(in.size())));
    z.next_in = const_cast<Bytef*>(in.data());
    z.avail_in = uInt(in.size());
    z.next_out = out.data();
    z.avail_out = uInt(out.size());
    const bool done = deflate(&z, Z_FINISH) == Z_STREAM_END;
    out.resize(z.total_out);
    deflateEnd(&z);
    return done;
}

}  // namespace

// The whole file is put together in memory before it is opened, so a bad image or failed
// compression leaves an existing file untouched.
bool WritePng(const std::string& file, const Image& image, std::string& error) {
    const std::size_t count = std::size_t(image.width) * std::size_t(image.height);
    if (image.width <= 0 || image.height <= 0 || image.rgba.size() != count * 4) {
        error = "no image to write";
        return false;
    }
    bool opaque = true;
    // Stops at the first pixel whose alpha is not 255; that one pixel is enough to keep the alpha
    // channel.
    for (std::size_t i = 0; i < count && opaque; ++i) opaque = image.rgba[i * 4 + 3] == 255;
    const int bpp = opaque ? 3 : 4;
    Bytes pixels;
    if (opaque) {
        pixels.reserve(count * 3);
        // The end pointer is the alpha byte itself, which is excluded, so three bytes are copied
        // per pixel.
        for (std::size_t i = 0; i < count; ++i) pixels.insert(pixels.end(), &image.rgba[i * 4], &image.rgba[i * 4 + 3]);
    }
    Bytes compressed;
    if (!Deflate(FilteredRows(opaque ? pixels : image.rgba, image.width, image.height, bpp), compressed)) {
        error = "cannot compress the picture for " + file;
        return false;
    }

    Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    Bytes header;
    PutU32(header, std::uint32_t(image.width));
    PutU32(header, std::uint32_t(image.height));
    // With the two sizes this makes the 13 bytes the IHDR chunk must have; the zeros select the
    // standard compression and filter methods and no interlacing.
    header.insert(header.end(), {8, (unsigned char)(opaque ? 2 : 6), 0, 0, 0});  // 8 bits, RGB or RGBA
    PutChunk(png, "IHDR", header);
    PutChunk(png, "IDAT", compressed);
    PutChunk(png, "IEND", {});

    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    // Closing before the test flushes buffered bytes, so a late write error is caught too. A file
    // that could not be opened also ends up here, as the stream stays failed.
    out.close();
    if (!out) {
        error = "cannot write " + file;
        return false;
    }
    return true;
}

}  // namespace gf::images
