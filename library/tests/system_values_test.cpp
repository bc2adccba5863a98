// QSys and SetSys, with a fake frame window.
#include <string>
#include <vector>

#include "core/language_settings.h"
#include "library/date_century_split.h"
#include "library/path_list.h"
#include "library/system_values.h"
#include "library/tests/builtin_call_fixture.h"
#include "runtime/output_buffer.h"
#include "runtime/runtime_state.h"

namespace mvn {
namespace {

// Builtin ids passed to CallProcedure for SetSys and to CallFunction for QSys.
enum : int { kSetSys = 140, kQSys = 141 };
// Each error log starts with this location text for the program that SetUp loads as
// "exe:main.mvn". The SetSys helper strips exactly this many characters, and QueryFailures expects
// it in full.
constexpr const char* kLocation = "\r\nAt line 1 in \"exe:main.mvn\"\r\n";

class SystemValuesTest : public BuiltinCallTest {
 protected:
  void SetUp() override {
    BuiltinCallTest::SetUp();
    RunProgram(1, "exe:main.mvn");
    Runtime().app_directory = "c:\\app\\";
    Runtime().runtime_directory = "/opt/mvn/";
    RegisterSystemValues();
    SystemWindowHooks hooks;
    // StartValues expects QSys(9) to be 0x2345, which is the low 16 bits of this value.
    hooks.frame_handle = [] { return 0x12345u; };
    // The frame lambdas read and write the fixture fields, so each test can both steer the fake
    // window and inspect it.
    hooks.frame_state = [this] { return state; };
    hooks.frame_rect = [this] { return frame; };
    hooks.screen_rect = [] { return FrameRect{0, 0, 1280, 1024}; };
    // A restore request is recorded as the normal state, so `state` never holds kFrameRestore.
    // FrameSizeAndState relies on this when it checks for kFrameNormal after placing the frame.
    hooks.show_frame = [this](int s) { state = s == kFrameRestore ? kFrameNormal : s; };
    hooks.move_frame = [this](const FrameRect& r) { frame = r; };
    // Only logs -1 and -2 with form 0 exist. So SetSys({-1, 5}) fails with "Unable to find Log.",
    // while {-2, 0} is accepted.
    hooks.log_exists = [](LogChoice log) { return log.form == 0 && (log.log == -1 || log.log == -2); };
    hooks.use_print_log = [this](LogChoice log) { print_log = log; };
    SetSystemWindowHooks(hooks);
    ResetSystemValues(true);
  }
  // The hooks are cleared first so that nothing after this point reaches lambdas that capture this
  // test object.
  void TearDown() override {
    SetSystemWindowHooks({});
    ResetSystemValues(true);
    ResetRuntimeState();
    BuiltinCallTest::TearDown();
  }

  // Runs SetSys and returns the Error Log it left (empty when it worked).
  std::string SetSys(const std::vector<Literal>& arguments) {
    // Clearing first makes TakeErrors return only what this call wrote.
    ClearErrorState();
    const bool ok = CallProcedure(kSetSys, arguments);
    const std::string errors = TakeErrors();
    // Success and an empty log must agree: a failure with no message, or a message after success,
    // fails the test.
    EXPECT_EQ(ok, errors.empty()) << errors;
    // This assumes every non-empty log begins with kLocation; substr throws if the log is shorter
    // than that prefix.
    return errors.empty() ? "" : errors.substr(std::string(kLocation).size());
  }
  std::string QSysText(double which) {
    EXPECT_TRUE(CallFunction(kQSys, {which})) << TakeErrors();
    return ResultText();
  }
  double QSysNumber(double which) {
    EXPECT_TRUE(CallFunction(kQSys, {which})) << TakeErrors();
    // QSys can return an integer or a real element, and both are read back as double.
    return result->type == ElementType::kInteger ? result->integer : result->real;
  }

  // These three fields stand for the fake window; the hooks installed in SetUp read and write
  // them.
  int state = kFrameNormal;
  FrameRect frame{10, 20, 640, 480};
  LogChoice print_log;
};

TEST_F(SystemValuesTest, StartValues) {
  EXPECT_EQ(QSysNumber(5), 512);  // _OutputWidth
  EXPECT_EQ(QSysNumber(8), 50);   // _CenturySplit
  EXPECT_EQ(QSysNumber(10), 0);   // _FPError
  EXPECT_EQ(QSysNumber(15), 1);   // _CaseSensitive
  EXPECT_EQ(QSysNumber(9), 0x2345);
  EXPECT_EQ(QSysText(6), "1.0 ");
  // QSys(1) is "." plus the application directory, and QSys(2) adds the runtime directory after
  // it.
  EXPECT_EQ(QSysText(1), ".;c:\\app\\");
  EXPECT_EQ(QSysText(2), ".;c:\\app\\;/opt/mvn/");
  EXPECT_EQ(QSysText(3), "c:\\app\\");  // a program of the application file
  EXPECT_EQ(QSysText(-3), "\t");
  // QSys(-1) returns the log choice as log then form; here that is {-1, 0}.
  ASSERT_TRUE(CallFunction(kQSys, {-1.0}));
  EXPECT_EQ(ResultElements(), (std::vector<double>{-1, 0}));
  ASSERT_TRUE(CallFunction(kQSys, {4.0}));
  // QSys(4) returns the frame_rect hook's rectangle as left, top, width, height.
  EXPECT_EQ(ResultElements(), (std::vector<double>{10, 20, 640, 480}));
}

TEST_F(SystemValuesTest, SettingsAndTheirMessages) {
  struct Case {
    std::vector<Literal> arguments;
    std::string errors;
  };
  const std::vector<Case> cases = {
      {{5.0, 9.0}, "SetSys value is out of range 10..512.\r\n"},
      {{8.0, 101.0}, "SetSys value is out of range 0..100.\r\n"},
      {{6.0, 1.0}, "Unrecognized value for rsWhich.\r\nSyntax: SetSys(rsWhich, ggValue1 [, ... rsValue4]).\r\n"},
      {{10.0, 1.0, 2.0},
       "Expecting only ggValue1 for this value of rsWhich.\r\nSyntax: SetSys(rsWhich, ggValue1 [, ... rsValue4]).\r\n"},
      {{5.0}, "Syntax: SetSys(rsWhich, ggValue1 [, ... rsValue4]).\r\n"},
      {{-3.0, ",;"}, "_Separator must be a single character.\r\n"},
      {{-3.0, "\""}, "The value of ggValue is not valid for _Separator.\r\n"},
      {{-1.0, 5.0}, "Unable to find Log.\r\n"},
      {{-1.0, "x"}, "Expecting a real scalar or array.  Found alpha scalar.\r\n"
                    "Syntax: SetSys(rsSysLog, rsLogNum [,rsFormNum]) | SetSys(rsSysLog, rvLogVec)\r\n"},
      {{4.0, std::vector<double>{1, 2, 3}}, "rvSize must have 1, 2 or 4 elements.\r\nSyntax: SetSys(_Size, rvSize)\r\n"},
      {{4.0, std::vector<double>{5}},
       "Expecting _Maximize, _Minimize, or _Restore in the 1-element rvSize.\r\nSyntax: SetSys(_Size, rvSize)\r\n"},
  };
  for (const Case& c : cases) {
    // The case number is the element's offset in `cases`, found by pointer difference.
    SCOPED_TRACE(testing::Message() << "case " << (&c - cases.data()));
    EXPECT_EQ(SetSys(c.arguments), c.errors);
  }
  // Nothing changed.
  EXPECT_EQ(QSysNumber(5), 512);
  EXPECT_EQ(QSysNumber(8), 50);
  EXPECT_EQ(QSysText(-3), "\t");

  // Valid settings follow the failed ones, so each earlier failure must have left its value
  // untouched.
  EXPECT_EQ(SetSys({5.0, 80.0}), "");
  EXPECT_EQ(OutputWidth(), 80);
  EXPECT_EQ(SetSys({-3.0, ","}), "");
  EXPECT_EQ(QSysText(-3), ",");
  EXPECT_EQ(SetSys({15.0, 0.0}), "");
  EXPECT_FALSE(CaseSensitive());
  EXPECT_EQ(SetSys({-1.0, std::vector<double>{-2, 0}}), "");
  EXPECT_EQ(print_log, (LogChoice{-2, 0}));
}

// These go through CallFunction directly, so the errors keep the kLocation prefix.
TEST_F(SystemValuesTest, QueryFailures) {
  EXPECT_FALSE(CallFunction(kQSys, {14.0}));
  EXPECT_EQ(TakeErrors(), std::string(kLocation) + "Unknown system variable.\r\n");
  // Without clearing, the second TakeErrors would also hold the first message.
  ClearErrorState();
  EXPECT_FALSE(CallFunction(kQSys, {5.0}, {1.0}));
  EXPECT_EQ(TakeErrors(), std::string(kLocation) + "Unknown modifier(s).\r\n");
}

TEST_F(SystemValuesTest, ColorComponentsAreRoundedToBytes) {
  // The three modifiers are colour components. The 0.5 becomes byte 128 (0.5 × 255 = 127.5,
  // rounded up), so it reads back as 128/255 ≈ 0.50196.
  ASSERT_TRUE(CallFunction(kQSys, {7.0}, {1.0, 0.0, 0.5})) << TakeErrors();
  const std::vector<double> rgb = ResultElements();
  ASSERT_EQ(rgb.size(), 3u);
  EXPECT_EQ(rgb[0], 1.0);
  EXPECT_EQ(rgb[1], 0.0);
  EXPECT_DOUBLE_EQ(rgb[2], 128 / 255.0);
}

TEST_F(SystemValuesTest, FrameSizeAndState) {
  // With -64 in the left and top slots, the frame keeps 10 and 20; only the width and height
  // change.
  EXPECT_EQ(SetSys({4.0, std::vector<double>{-64, -64, 400, 300}}), "");
  EXPECT_EQ(frame.left, 10);
  EXPECT_EQ(frame.top, 20);
  EXPECT_EQ(frame.width, 400);
  EXPECT_EQ(frame.height, 300);
  // After a one-element setting, QSys(4) returns that single element instead of a rectangle.
  EXPECT_EQ(SetSys({4.0, std::vector<double>{3}}), "");
  ASSERT_TRUE(CallFunction(kQSys, {4.0}));
  EXPECT_EQ(ResultElements(), (std::vector<double>{3}));
  // Placing restores first; _Center is resolved against the screen.
  EXPECT_EQ(SetSys({4.0, std::vector<double>{-16, 0}}), "");
  EXPECT_EQ(state, kFrameNormal);
  // This uses the width of 400 set above: (1280 − 400) / 2 = 440.
  EXPECT_EQ(frame.left, (1280 - 400) / 2);
}

// The SetSys results are ignored here; the test only checks that reset brings back the start
// values.
TEST_F(SystemValuesTest, ResetRestoresTheDefaults) {
  SetSys({8.0, 0.0});
  SetSys({5.0, 40.0});
  SetSys({1.0, "d:\\x"});
  ResetSystemValues(false);
  EXPECT_EQ(QSysNumber(8), 50);
  EXPECT_EQ(QSysNumber(5), 512);
  EXPECT_EQ(QSysText(1), ".;c:\\app\\");
}

TEST(PathListTest, EmptyAndRepeatedElementsAreDropped) {
  // Elements are compared without case, so "C:\DATA" repeats "c:\data". Empty elements vanish, and
  // a list left empty becomes ".".
  EXPECT_EQ(NormalizePathList("c:\\data;;C:\\DATA;d:\\x"), "c:\\data;d:\\x");
  EXPECT_EQ(NormalizePathList(";;"), ".");
  EXPECT_EQ(NormalizePathList(""), ".");
  // Native paths keep their case.
  EXPECT_EQ(NormalizePathList("/data;/Data;/data"), "/data;/Data");
}

}  // namespace
}  // namespace mvn
