/*
 * Tests the atom tables: string atoms match case-insensitively and are reference-counted, names of
 * the form #n give integer atoms up to 0xBFFF, names are cut to the caller's buffer, and the local
 * table is kept apart from the global one.
 */
#include "platform/kernel/atom.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The buffer starts with a marker, and a zero return means no name, so an empty string is returned
// rather than the marker.
std::string NameOf(ATOM atom, int size = 256) {
  char buffer[256] = "unchanged";
  UINT n = GlobalGetAtomName(atom, buffer, size);
  return n == 0 ? std::string() : std::string(buffer, n);
}

TEST(Atoms, CaseInsensitiveWithReferenceCounts) {
  ATOM a = GlobalAddAtom("Progman");
  ASSERT_GE(a, kFirstStringAtom);
  EXPECT_EQ(GlobalAddAtom("PROGMAN"), a);
  EXPECT_EQ(GlobalFindAtom("progman"), a);
  EXPECT_EQ(NameOf(a), "Progman") << "the first spelling is kept";
  // Two adds made two references, so the first delete leaves the atom in place; both deletes
  // return 0 for success.
  EXPECT_EQ(GlobalDeleteAtom(a), 0);
  EXPECT_EQ(GlobalFindAtom("progman"), a) << "one reference is left";
  EXPECT_EQ(GlobalDeleteAtom(a), 0);
  EXPECT_EQ(GlobalFindAtom("progman"), 0);
  EXPECT_EQ(GlobalDeleteAtom(a), a) << "deleting a gone atom fails";
  EXPECT_EQ(NameOf(a), "");
}

TEST(Atoms, AccentedLettersFoldToo) {
  ATOM a = GlobalAddAtom("\xC9T\xC9");   // "ÉTÉ"
  EXPECT_EQ(GlobalFindAtom("\xE9t\xE9"), a);  // "été"
  GlobalDeleteAtom(a);
}

TEST(Atoms, IntegerAtoms) {
  struct Case {
    const char* name;
    ATOM atom;
  } cases[] = {{"#1", 1}, {"#123", 123}, {"#49151", 0xBFFF}, {"#49152", 0}, {"#0", 0},
               {"#", 0},  {"#12a", 0},   {"", 0}};
  // Invalid integer names and the empty name give 0 from both add and find.
  for (const Case& c : cases) {
    EXPECT_EQ(GlobalAddAtom(c.name), c.atom) << c.name;
    EXPECT_EQ(GlobalFindAtom(c.name), c.atom) << c.name;
  }
  EXPECT_EQ(NameOf(123), "#123");
  EXPECT_EQ(GlobalDeleteAtom(123), 0);
  EXPECT_EQ(GlobalFindAtom("#123"), 123) << "integer atoms have no references";
}

TEST(Atoms, NameIsCutToTheBuffer) {
  ATOM a = GlobalAddAtom("topicname");
  // A size of 6 leaves room for five bytes and the NUL.
  EXPECT_EQ(NameOf(a, 6), "topic");
  EXPECT_EQ(GlobalAddAtom(std::string(256, 'x').c_str()), 0) << "names are at most 255 bytes";
  GlobalDeleteAtom(a);
}

TEST(Atoms, LocalTableIsSeparate) {
  ATOM local = AddAtom("onlylocal");
  ASSERT_NE(local, 0);
  EXPECT_EQ(FindAtom("ONLYLOCAL"), local);
  EXPECT_EQ(GlobalFindAtom("onlylocal"), 0);
  char buffer[32];
  EXPECT_EQ(GetAtomName(local, buffer, sizeof buffer), 9u);
  EXPECT_EQ(DeleteAtom(local), 0);
  EXPECT_EQ(FindAtom("onlylocal"), 0);
}

}  // namespace
