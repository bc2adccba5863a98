// The font lists offered to programs (StdFont, and the Form list commands
// _ListFonts, _ListFontSizes, _ListPrFonts and _ListPrFontSizes): the face
// names a device offers and the sizes of a face.
#pragma once

#include <string>
#include <vector>

namespace mvn {

enum class FontDevice { kScreen, kPrinter };

// Every face once (compared without regard to case), names of 1..32
// characters, sorted without regard to case.
std::vector<std::string> FontFaceNames(FontDevice device);
// The sizes of a face in points, ascending, at most 128: every face here is
// scalable, so the screen offers the even sizes 6 to 88 and the printer
// (which renders any face itself) the even sizes 4 to 88.
std::vector<int> FontSizes(const std::string& face, FontDevice device);

}  // namespace mvn
