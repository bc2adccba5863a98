/*
 * Turns a BMP or ICO file into a 32 x 32 icon. ImportIcon recognises the format from the first
 * bytes. DecodeIco chooses one directory entry, and DecodeDib decodes it into a Decoded image held
 * per pixel as index, colour and transparency, top row first. Encode packs that into an IconImage
 * of 1 or 4 bits per pixel with a transparency mask. Bytes' readers check nothing themselves; each
 * caller first confirms the range with has().
 */
#include "cli/icon_import.h"

#include "cli/icon_palette.h"

#include <array>
#include <limits>
#include <vector>

namespace mvn {
namespace {

constexpr int kSide = 32;
constexpr std::size_t kPixels = kSide * kSide;
// The BMP compression codes for uncompressed and bit-field data.
constexpr std::uint32_t kRgb = 0;
constexpr std::uint32_t kBitFields = 3;

// Bounds-checked little-endian reads over the file's bytes.
class Bytes {
 public:
  explicit Bytes(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  bool has(std::size_t at, std::size_t count) const {
    // The test compares against size - at instead of adding at + count, so a huge offset cannot
    // wrap around and pass.
    return at <= bytes_.size() && count <= bytes_.size() - at;
  }
  std::uint8_t u8(std::size_t at) const { return bytes_[at]; }
  std::uint16_t u16(std::size_t at) const { return static_cast<std::uint16_t>(bytes_[at] | (bytes_[at + 1] << 8)); }
  std::uint32_t u32(std::size_t at) const {
    return static_cast<std::uint32_t>(u16(at)) | (static_cast<std::uint32_t>(u16(at + 2)) << 16);
  }

 private:
  std::span<const std::uint8_t> bytes_;
};

// An image decoded to one palette index or colour per pixel, top row first.
struct Decoded {
  int bits_per_pixel = 0;
  std::vector<PaletteColour> palette;  // images of 8 bits per pixel or fewer
  std::array<std::uint8_t, kPixels> index{};
  std::array<PaletteColour, kPixels> colour{};
  std::array<bool, kPixels> transparent{};
};

// BMP rows are padded to 4 bytes. For example, 24 bits give (768 + 31) / 32 * 4 = 96 bytes, and 1
// bit gives 4 bytes.
std::size_t Stride(int bits_per_pixel) { return static_cast<std::size_t>((kSide * bits_per_pixel + 31) / 32 * 4); }

std::uint8_t NearestStandardColour(const PaletteColour& c) {
  std::uint8_t best = 0;
  int best_distance = std::numeric_limits<int>::max();
  for (std::size_t i = 0; i < kStandardPalette.size(); ++i) {
    const PaletteColour& s = kStandardPalette[i];
    const int dr = c.red - s.red, dg = c.green - s.green, db = c.blue - s.blue;
    // Squared distance over red, green and blue. Because the comparison is strict, a tie keeps the
    // lower palette index.
    const int distance = dr * dr + dg * dg + db * db;
    if (distance < best_distance) {
      best_distance = distance;
      best = static_cast<std::uint8_t>(i);
    }
  }
  return best;
}

// Decodes a device-independent bitmap whose information header starts at
// `info`. In the icon form the stored height is doubled and the mask follows
// the image; otherwise `pixels` gives where the image starts.
bool DecodeDib(const Bytes& file, std::size_t info, bool icon_form, std::size_t pixels,
               Decoded& out, std::string& why) {
  // The header size must be at least 40 and lie wholly inside the file before any field is read.
  if (!file.has(info, 40) || file.u32(info) < 40 || !file.has(info, file.u32(info))) {
    why = "the bitmap header is damaged";
    return false;
  }
  const std::uint32_t header_size = file.u32(info);
  const auto width = static_cast<std::int32_t>(file.u32(info + 4));
  auto height = static_cast<std::int32_t>(file.u32(info + 8));
  const int bits = file.u16(info + 14);
  const std::uint32_t compression = file.u32(info + 16);
  const std::uint32_t colours_used = file.u32(info + 32);
  // In the icon form the height counts image and mask, so 64 becomes 32. Only a plain bitmap may
  // be top-down, which it marks with a negative height.
  if (icon_form) height /= 2;
  const bool top_down = !icon_form && height < 0;
  if (top_down) height = -height;
  if (width != kSide || height != kSide) {
    why = "the image is " + std::to_string(width) + " x " + std::to_string(height) +
          " pixels; it must be 32 x 32";
    return false;
  }
  // The plane count at offset 12 must be 1.
  if (file.u16(info + 12) != 1 || (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32)) {
    why = "images of " + std::to_string(bits) + " bits per pixel are not supported";
    return false;
  }
  std::size_t table = info + header_size;
  if (compression == kBitFields && bits == 32) {
    const std::size_t masks = info + 40;
    // A 40-byte header is followed by the three masks, so the colour table starts 12 bytes later.
    // Larger headers hold the masks within themselves.
    if (header_size < 52) table += 12;
    if (!file.has(masks, 12) || file.u32(masks) != 0x00ff0000 || file.u32(masks + 4) != 0x0000ff00 ||
        file.u32(masks + 8) != 0x000000ff) {
      why = "only the usual red, green and blue masks are supported";
      return false;
    }
  } else if (compression != kRgb) {
    why = "compressed bitmaps are not supported";
    return false;
  }

  out.bits_per_pixel = bits;
  if (bits <= 8) {
    // A count of 0 means the full table. For example, 4 bits give 16 entries, or 64 bytes. More
    // than 2^bits entries is refused.
    const std::uint32_t count = colours_used != 0 ? colours_used : (1u << bits);
    if (count > (1u << bits) || !file.has(table, std::size_t{count} * 4)) {
      why = "the colour table is damaged";
      return false;
    }
    for (std::uint32_t i = 0; i < count; ++i) {
      const std::size_t at = table + i * 4;
      // Table entries are stored as blue, green, red and a spare byte, so the bytes are taken in
      // reverse.
      out.palette.push_back({file.u8(at + 2), file.u8(at + 1), file.u8(at)});
    }
    table += std::size_t{count} * 4;
  }
  // An icon's pixels follow its colour table directly, whereas a BMP gives their offset in its
  // file header.
  if (icon_form) pixels = table;
  const std::size_t stride = Stride(bits);
  const std::size_t mask_at = pixels + stride * kSide;
  // One range check covers all rows of the image and the mask, so the per-pixel reads below need
  // none.
  if (!file.has(pixels, stride * kSide) || (icon_form && !file.has(mask_at, Stride(1) * kSide))) {
    why = "the image data is cut short";
    return false;
  }

  bool has_alpha = false;
  std::array<std::uint8_t, kPixels> alpha{};
  for (int row = 0; row < kSide; ++row) {
    // Bottom-up data stores the bottom row first, so data row 0 becomes y 31.
    const int y = top_down ? row : kSide - 1 - row;
    const std::size_t line = pixels + stride * static_cast<std::size_t>(row);
    for (int x = 0; x < kSide; ++x) {
      const std::size_t p = static_cast<std::size_t>(y * kSide + x);
      const auto ux = static_cast<std::size_t>(x);
      switch (bits) {
        // The leftmost pixel is the top bit. For example, x 10 reads bit 5 of byte 1.
        case 1: out.index[p] = (file.u8(line + ux / 8) >> (7 - ux % 8)) & 1; break;
        case 4: out.index[p] = (file.u8(line + ux / 2) >> (ux % 2 == 0 ? 4 : 0)) & 15; break;
        case 8: out.index[p] = file.u8(line + ux); break;
        default: {
          const std::size_t at = line + ux * static_cast<std::size_t>(bits / 8);
          out.colour[p] = {file.u8(at + 2), file.u8(at + 1), file.u8(at)};
          if (bits == 32) {
            alpha[p] = file.u8(at + 3);
            // Alpha counts only if some pixel has a nonzero value, so an all-zero fourth byte does
            // not make every pixel transparent.
            has_alpha = has_alpha || alpha[p] != 0;
          }
        }
      }
      if (bits <= 8) {
        // The colour table can be shorter than 2^bits, so each index is checked before use.
        if (out.index[p] >= out.palette.size()) {
          why = "a pixel refers to a colour the colour table does not hold";
          return false;
        }
        out.colour[p] = out.palette[out.index[p]];
      }
      if (icon_form) {
        const std::size_t mask_line = mask_at + Stride(1) * static_cast<std::size_t>(row);
        out.transparent[p] = (file.u8(mask_line + ux / 8) >> (7 - ux % 8)) & 1;
      }
    }
  }
  if (has_alpha) {
    // Alpha below 128 adds transparency on top of whatever the icon's mask already says.
    for (std::size_t p = 0; p < kPixels; ++p) out.transparent[p] = out.transparent[p] || alpha[p] < 128;
  }
  return true;
}

IconImage Encode(const Decoded& decoded) {
  IconImage icon;
  icon.width = kSide;
  icon.height = kSide;
  // Images of 1 or 4 bits keep their own colour table; the others use the
  // standard colours.
  const bool own_colours = decoded.bits_per_pixel == 1 || decoded.bits_per_pixel == 4;
  // Images of 8, 24 and 32 bits are reduced to 4 bits using the standard colours.
  icon.bits_per_pixel = decoded.bits_per_pixel == 1 ? 1 : 4;
  const std::size_t entries = icon.bits_per_pixel == 1 ? 2 : 16;
  for (std::size_t i = 0; i < entries; ++i) {
    PaletteColour c = kStandardPalette[i];
    // A short table is padded with black. Indices were checked against the table, so no pixel uses
    // the padding.
    if (own_colours) c = i < decoded.palette.size() ? decoded.palette[i] : PaletteColour{0, 0, 0};
    icon.colour_table.insert(icon.colour_table.end(), {c.blue, c.green, c.red, 0});
  }
  icon.image.assign(IconImageSize(kSide, kSide, icon.bits_per_pixel), 0);
  icon.mask.assign(IconMaskSize(kSide, kSide), 0);
  const std::size_t stride = Stride(icon.bits_per_pixel);
  for (int row = 0; row < kSide; ++row) {
    const int y = kSide - 1 - row;  // stored bottom row first
    for (int x = 0; x < kSide; ++x) {
      const std::size_t p = static_cast<std::size_t>(y * kSide + x);
      const auto ux = static_cast<std::size_t>(x);
      // The output rows are 4 bytes at 1 bit and 16 bytes at 4 bits, bottom row first like the
      // source icon form.
      const std::size_t line = stride * static_cast<std::size_t>(row);
      std::uint8_t index = own_colours ? decoded.index[p] : NearestStandardColour(decoded.colour[p]);
      // A reduced transparent pixel is black, so that it shows the background
      // unchanged rather than inverting it.
      if (!own_colours && decoded.transparent[p]) index = 0;
      if (icon.bits_per_pixel == 1) {
        icon.image[line + ux / 8] |= static_cast<std::uint8_t>(index << (7 - ux % 8));
      } else {
        icon.image[line + ux / 2] |= static_cast<std::uint8_t>(index << (ux % 2 == 0 ? 4 : 0));
      }
      if (decoded.transparent[p])
        icon.mask[Stride(1) * static_cast<std::size_t>(row) + ux / 8] |= static_cast<std::uint8_t>(0x80 >> (ux % 8));
    }
  }
  return icon;
}

// Picks the 32 x 32 image of an icon directory: the first of 4 bits per
// pixel, else of 1, else of the most colours.
bool DecodeIco(const Bytes& file, Decoded& out, std::string& why) {
  // An icon directory is 16-byte entries starting at offset 6, and their count is at offset 4.
  const std::uint16_t count = file.u16(4);
  if (!file.has(6, std::size_t{count} * 16)) {
    why = "the icon directory is cut short";
    return false;
  }
  // Four bits rank 100 and one bit 99; other depths rank by their bit count, so 4 beats 1, which
  // beats 32, 24 and 8.
  auto rank = [](int bits) { return bits == 4 ? 100 : bits == 1 ? 99 : bits; };
  std::size_t best = 0;
  int best_rank = -1;
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t entry = 6 + i * 16;
    const std::size_t image = file.u32(entry + 12);
    // Width and height bytes must both be 32. The entry's image offset must hold a 40-byte header.
    if (file.u8(entry) != kSide || file.u8(entry + 1) != kSide || !file.has(image, 40)) continue;
    if (file.u32(image) < 40) continue;  // a PNG image or damage
    const int r = rank(file.u16(image + 14));
    // Being strict, this keeps the first entry among equal ranks.
    if (r > best_rank) {
      best_rank = r;
      best = image;
    }
  }
  if (best_rank < 0) {
    why = "the icon file holds no 32 x 32 bitmap image";
    return false;
  }
  // The offset 0 passed as `pixels` is ignored, because the icon form places the pixels after the
  // colour table itself.
  return DecodeDib(file, best, true, 0, out, why);
}

}  // namespace

std::optional<IconImage> ImportIcon(std::span<const std::uint8_t> bytes, std::string& why) {
  const Bytes file(bytes);
  Decoded decoded;
  bool ok = false;
  // A BMP file header is 14 bytes, and offset 10 gives where the pixels start.
  if (file.has(0, 14) && file.u8(0) == 'B' && file.u8(1) == 'M') {
    ok = DecodeDib(file, 14, false, file.u32(10), decoded, why);
  } else if (file.has(0, 6) && file.u16(0) == 0 && file.u16(2) == 1) {
    ok = DecodeIco(file, decoded, why);
  } else {
    why = "not a BMP or ICO file";
  }
  if (!ok) return std::nullopt;
  return Encode(decoded);
}

}  // namespace mvn
