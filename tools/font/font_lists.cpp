/*
 * Lists the face names the screen device offers, and a fixed set of sizes for any face. Faces come
 * from one font enumeration over the screen DC, with duplicates removed and the list sorted, both
 * without regard to case. The device argument changes only the sizes.
 */
#include "tools/font/font_lists.h"

#include <algorithm>
#include <strings.h>

#include "platform/gdi/dc.h"
#include "platform/gdi/font.h"

namespace mvn {
namespace {

constexpr std::size_t kMaxListedFace = 32;
constexpr int kLargestListedSize = 88;

bool LessIgnoringCase(const std::string& a, const std::string& b) {
  return strcasecmp(a.c_str(), b.c_str()) < 0;
}

// Enumeration callback; returning 1 continues the enumeration. Empty names and names over 32
// characters are skipped, and a face already listed in another case keeps its first spelling.
int CollectFace(const LOGFONT* font, const TEXTMETRIC*, int, LPARAM data) {
  auto* faces = reinterpret_cast<std::vector<std::string>*>(data);
  const std::string face = font->lfFaceName;
  if (face.empty() || face.size() > kMaxListedFace) return 1;
  const bool known = std::any_of(faces->begin(), faces->end(),
                                 [&](const std::string& f) { return strcasecmp(f.c_str(), face.c_str()) == 0; });
  if (!known) faces->push_back(face);
  return 1;
}

}  // namespace

std::vector<std::string> FontFaceNames(FontDevice) {
  // The printer draws with the same fonts as the screen.
  std::vector<std::string> faces;
  const HDC dc = GetDC(0);
  EnumFonts(dc, nullptr, CollectFace, reinterpret_cast<LPARAM>(&faces));
  ReleaseDC(0, dc);
  std::sort(faces.begin(), faces.end(), LessIgnoringCase);
  return faces;
}

std::vector<int> FontSizes(const std::string&, FontDevice device) {
  std::vector<int> sizes;
  // The screen gives 6, 8, … 88, which is 42 sizes; the printer gives 4 … 88, which is 43. The
  // face is not consulted.
  for (int size = device == FontDevice::kScreen ? 6 : 4; size <= kLargestListedSize; size += 2) sizes.push_back(size);
  return sizes;
}

}  // namespace mvn
