// Builds BMP and ICO file images for the icon tests, field by field.
#pragma once

#include <cstdint>
#include <vector>

namespace mvn::test {

using Bytes = std::vector<std::uint8_t>;

inline void Put16(Bytes& b, std::uint16_t v) { b.insert(b.end(), {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8)}); }
inline void Put32(Bytes& b, std::uint32_t v) {
  Put16(b, static_cast<std::uint16_t>(v));
  Put16(b, static_cast<std::uint16_t>(v >> 16));
}

// A 40-byte bitmap information header.
inline Bytes InfoHeader(std::int32_t width, std::int32_t height, std::uint16_t bits,
                        std::uint32_t colours_used = 0, std::uint32_t compression = 0) {
  Bytes b;
  Put32(b, 40);
  Put32(b, static_cast<std::uint32_t>(width));
  Put32(b, static_cast<std::uint32_t>(height));
  Put16(b, 1);
  Put16(b, bits);
  Put32(b, compression);
  for (int i = 0; i < 3; ++i) Put32(b, 0);
  Put32(b, colours_used);
  Put32(b, 0);
  return b;
}

// A BMP file: file header, information header, colour table (4 bytes per
// entry, already laid out) and pixel rows in stored order.
inline Bytes Bmp(const Bytes& info, const Bytes& colour_table, const Bytes& pixels) {
  Bytes b = {'B', 'M'};
  const auto offset = static_cast<std::uint32_t>(14 + info.size() + colour_table.size());
  Put32(b, offset + static_cast<std::uint32_t>(pixels.size()));
  Put32(b, 0);
  Put32(b, offset);
  for (const Bytes* part : {&info, &colour_table, &pixels}) b.insert(b.end(), part->begin(), part->end());
  return b;
}

struct IcoImage {
  std::uint8_t width, height;
  Bytes data;  // information header, colour table, image, mask
};

inline Bytes Ico(const std::vector<IcoImage>& images) {
  Bytes b;
  Put16(b, 0);
  Put16(b, 1);
  Put16(b, static_cast<std::uint16_t>(images.size()));
  auto offset = static_cast<std::uint32_t>(6 + 16 * images.size());
  for (const IcoImage& image : images) {
    b.insert(b.end(), {image.width, image.height, 0, 0});
    Put16(b, 1);
    Put16(b, 0);
    Put32(b, static_cast<std::uint32_t>(image.data.size()));
    Put32(b, offset);
    offset += static_cast<std::uint32_t>(image.data.size());
  }
  for (const IcoImage& image : images) b.insert(b.end(), image.data.begin(), image.data.end());
  return b;
}

// Bytes 0, 1, 2, ... as test pixel data, wrapping at `modulo`.
inline Bytes Counting(std::size_t count, unsigned modulo = 256) {
  Bytes b(count);
  for (std::size_t i = 0; i < count; ++i) b[i] = static_cast<std::uint8_t>(i % modulo);
  return b;
}

}  // namespace mvn::test
