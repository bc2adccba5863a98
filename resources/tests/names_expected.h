// Every built-in name with its class and value, listed one per line in plain
// words, independently of the table's own data files:
//   keyword NAME TOKEN | constant NAME VALUE | function|procedure|setproc NAME COUNT ID
// where COUNT is the exact number of parameters or "any".
#pragma once

// Each line is read by ExpectedNames in the test, and blank lines are skipped, including the one
// the raw string opens with. A keyword's third field becomes its class code itself, and a
// constant's third field becomes its signed value. For the three builtin kinds, the count and id
// are packed as count << 8 | id, with "any" stored as 15. For example, "function ADDTODATE any 47"
// expects 15 << 8 | 47 = 3887.
inline constexpr const char* kExpectedBuiltinNames = R"(
keyword REM 14
keyword NOT 22
keyword IN 23
keyword MM 24
keyword PXL 25
keyword PCT 26
keyword MOD 31
keyword AND 40
keyword OR 41
keyword XOR 42
keyword EQV 43
keyword IMP 44
keyword REAL 50
keyword LONG 51
keyword DWORD 52
keyword INTEGER 53
keyword WORD 54
keyword CHAR 55
keyword BYTE 56
keyword POINTER 57
keyword STRUCTURE 58
keyword END 64
keyword IF 65
keyword ELSE 66
keyword ELSEIF 67
keyword WHILE 68
keyword SELECT 69
keyword CASE 70
keyword LOOP 71
keyword FOR 72
keyword NEXT 73
keyword FUNC 74
keyword FUNCTION 74
keyword PROC 75
keyword SUB 75
keyword BEEP 80
keyword CLEAR 81
keyword EXECUTE 82
keyword EXIT 83
keyword EXPORT 84
keyword EXTERNAL 85
keyword IDLE 86
keyword INPUT 87
keyword LFLUSH 88
keyword LOCAL 89
keyword LPRINT 90
keyword LROWPRINT 91
keyword PRINT 92
keyword RANDOMIZE 93
keyword RESET 94
keyword RETURN 95
keyword ROWPRINT 96
keyword RUN 97
keyword SHELL 98
keyword STOP 99
keyword AS 112
keyword ALIAS 113
keyword CUSTOMCONTROLS 114
keyword IS 115
keyword MACRO 116
keyword PROGRAM 117
keyword QOptParam 118
keyword QNOptParams 119
keyword QOptMod 120
keyword QNOptMods 121
keyword QVar 122
keyword STEP 123
keyword SYSTEM 124
keyword THEN 125
keyword TO 126
keyword USING 127
constant _Advise 12
constant _ALL -1
constant _AllFormats 4
constant _Alpha 2
constant _AlphaFormat 12
constant _Append 4
constant _Array 16
constant _Background 1
constant _Bar 3
constant _Beg 0
constant _Binary 5
constant _Bitmap 13
constant _BitmapButton 14
constant _Black 1
constant _Blue 6
constant _BlueGreen 38
constant _Board 64
constant _Bold 1
constant _Bottom -8
constant _Brick 10
constant _Brown 15
constant _Button 12
constant _CaptionCenter 11
constant _CaptionLeft 9
constant _CaptionRight 10
constant _CaseSensitive 15
constant _CCM 1296
constant _Center -16
constant _CenturySplit 8
constant _Chart 32
constant _Check 4
constant _CheckBox 4
constant _Circle 4
constant _Clear 6
constant _Click 2
constant _Close 1
constant _Color 7
constant _ComboBox 21
constant _ComboDrop 22
constant _ComboList 23
constant _ContextEnter 32
constant _Cream 17
constant _Cur 1
constant _CustomMessage 7
constant _Cyan 7
constant _DarkBrown 28
constant _DarkGreen 30
constant _DarkGreenBlue 31
constant _DarkPurple 33
constant _Dash 1
constant _DashDot 3
constant _DashDotDot 4
constant _Data 2
constant _DateFormat 11
constant _DateNum 0
constant _DateTime 8
constant _DDE 4096
constant _Default -64
constant _DefButton 1
constant _Defined 1
constant _DI_DateNum 5
constant _DI_DayOfMonth 3
constant _DI_DayOfWeek 6
constant _DI_DayOfYear 4
constant _DI_Hour 7
constant _DI_Minute 8
constant _DI_Month 2
constant _DI_Second 9
constant _DI_TimeNum 10
constant _DI_Year 1
constant _Diamond 8
constant _Directory 2
constant _DOS -1
constant _Dot 2
constant _Drives 16384
constant _DropDownCombo 22
constant _DropDownList 23
constant _EditMenu -2
constant _EditText 3
constant _End 2
constant _ErrorLog -2
constant _Evergreen 11
constant _Excel 4
constant _Execute 14
constant _Exists 1
constant _FamilyColwise 1
constant _FamilyRowwise 0
constant _Field 2
constant _File 8
constant _FileMenu -1
constant _Font 8192
constant _Form 1024
constant _FormNum 2
constant _FPError 10
constant _FQO_Height 6
constant _FQO_HWnd 9
constant _FQO_ItemNum 1
constant _FQO_ItemType 2
constant _FQO_Left 3
constant _FQO_Style 7
constant _FQO_Top 4
constant _FQO_Value 8
constant _FQO_Width 5
constant _Frame 2
constant _Gray 3
constant _GrayGreen 35
constant _Green 5
constant _GreenYellow 18
constant _GroupBox 8
constant _Help 3
constant _HelpIndex -1
constant _HelpMenu -5
constant _Hide 9
constant _Horiz 2
constant _HotClick 64
constant _Hwnd 9
constant _Icon 14
constant _Inactive 4
constant _Initiate 16
constant _Invoke 1
constant _Italics 2
constant _ItemNum 3
constant _ItemType 4
constant _Left -1
constant _LightEvergreen 27
constant _LightGray 36
constant _LightGreen 23
constant _LightYellow 21
constant _LimeGreen 22
constant _Line 1
constant _ListBox 6
constant _ListDelete 6
constant _ListFams 3
constant _ListFiles 1
constant _ListFonts 7
constant _ListFontSizes 8
constant _ListInsert 5
constant _ListPrFonts 9
constant _ListPrFontSizes 10
constant _ListSelect 4
constant _ListVars 2
constant _LoadDir 1
constant _Log 256
constant _Lotus 2
constant _MacroDir 2
constant _Magenta 8
constant _Marker 2
constant _Maroon 24
constant _Maximize 3
constant _MediumBlue 12
constant _MediumBrown 29
constant _MediumGreen 19
constant _Menu 2048
constant _MenuNum 2
constant _Minimize 16
constant _Morvane 1
constant _MultiLine -1
constant _Name 16384
constant _Named 11
constant _NavyBlue 32
constant _NoBorder -2
constant _NoColHeaders 16
constant _NoFamilyHeaders 4
constant _NoFieldHeaders 2
constant _NoFiles -32768
constant _NoFooter 2
constant _NoFrame 4
constant _NoHeader 1
constant _NoHLines 4
constant _NONE 0
constant _Normal 2
constant _NormFiles 0
constant _NoRowHeaders 32
constant _Notify -4
constant _NoVLines 8
constant _Number0 13
constant _Number1 14
constant _Number2 15
constant _OptionButton 5
constant _Orange 26
constant _OutputWidth 5
constant _Pale 16
constant _Peek 1
constant _Pick 3
constant _PickDrag 4
constant _Pink 25
constant _Plain 12
constant _Plus 1
constant _Point 16
constant _Poke 11
constant _PowderBlue 20
constant _Print 5
constant _PrintBest 16
constant _Printer 1
constant _PrintLog -1
constant _Proc 4
constant _ProgDir 3
constant _Protect 2
constant _Purple 13
constant _RadioButton 5
constant _Read 1
constant _ReadWrite 3
constant _Real 4
constant _RealFormat 13
constant _Rectangle 7
constant _RectCross 9
constant _Red 4
constant _Remove 1
constant _Request 15
constant _Restore 12
constant _Right -2
constant _RightSideT 11
constant _RunMenu -3
constant _Scalar 32
constant _Sched 512
constant _Screen 1
constant _Scroll 13
constant _Selected 2
constant _Separator -3
constant _SetColor 9
constant _SetFocus 8
constant _SetFont 10
constant _SetTabs 11
constant _Sheet 128
constant _Show 2
constant _Size 4
constant _Solid 0
constant _Sorted -1
constant _Star 3
constant _Start 7
constant _StartAtNext 1
constant _Stop 8
constant _Strikeout 8
constant _Style 3
constant _SubDirs 16
constant _SysVar 16
constant _Tan 34
constant _Text 3
constant _TextBox 3
constant _TimeNum 1
constant _Title 8
constant _Top -4
constant _Triangle 6
constant _Turquoise 14
constant _Unadvise 13
constant _Uncheck 5
constant _Underline 4
constant _UpsideT 10
constant _UseMorvane 7
constant _Var 1
constant _Version 6
constant _Vert 1
constant _VerticalLine 12
constant _Violet 37
constant _White 2
constant _WindowMenu -4
constant _WindowsMenu -4
constant _Write 2
constant _XAxis 1
constant _XMark 5
constant _XPos 5
constant _YAxis 2
constant _Yellow 9
constant _YPos 6
function ABS 1 61
function ACOS 1 62
function ADDTODATE any 47
function ADDTOTIME any 48
function Asc 1 120
function ASIN 1 63
function ATAN2 2 65
function ATN 1 64
function BoardQ 1 170
function BoardQUnique 0 171
function BOOL 1 66
function CEIL 1 67
function ChartQ 1 230
function ChartQPtInfo any 231
function ChartQUnique 0 232
function Chr$ 1 121
function ClipGet 0 122
function ClipSet 1 123
function COS 1 68
function DATEINFO 1 49
function DATETONUM any 50
function DAYOFWEEK 1 51
function DDENew any 210
function DDEQ 1 211
function DDEQUnique 0 212
function EndValid 1 140
function EXP 1 69
function EXP10 1 70
function FileEOF 1 100
function FileMakeName any 101
function FilePos 1 102
function FileQ 2 103
function FileQUnique 0 104
function FLOOR 1 71
function FontQ 1 221
function FontQUnique 0 222
function FormQ 1 150
function FormQNum 1 151
function FormQObject any 152
function FormQStr any 153
function FormQUnique 0 154
function FormWait any 155
function Index 1 145
function InStr any 124
function Left$ 2 125
function Len 1 126
function LOG 1 72
function LOG10 1 73
function LogQ 1 180
function LogQSize 0 181
function LogQStr any 182
function LogQUnique 0 183
function MASK 2 74
function MAX any 75
function MenuQ 1 160
function MenuQUnique 0 161
function Mid$ any 127
function MIN any 76
function NUMTODATE any 52
function Product 1 110
function QDATE 0 53
function QFormat 1 128
function QSys 1 141
function Right$ 2 129
function Rnd any 147
function ROUND 1 77
function RunTot 1 78
function SchedQ 1 190
function SchedSet any 191
function SGN 1 79
function SheetQ 1 200
function SheetQUnique 0 201
function SIN 1 80
function SPrint any 130
function SQR 1 81
function SQRT 1 82
function StartValid 1 142
function StatMovAvg 2 83
function StatMovMax 2 84
function StatMovMin 2 85
function StatMovTot 2 86
function StatNorm 3 87
function StatPercent 1 88
function StatRank 1 111
function StatRegress 1 89
function StatSort any 112
function StatSwitch 2 90
function StatUnpack any 113
function StdFont any 220
function StdOpen any 143
function StdSaveAs any 144
function String$ 2 131
function StrToDate 1 132
function StrToNum any 133
function SubStr$ any 134
function Sum 1 114
function TAN 1 91
function VectSet 3 146
function ZeroFill 1 92
procedure BoardControl 1 170
procedure BoardNew any 171
procedure BoardSelect any 172
procedure BoardUpdate any 174
procedure ChartBar any 230
procedure ChartControl 1 231
procedure ChartControlGrid 2 232
procedure ChartControlKey 1 233
procedure ChartControlLabels 2 234
procedure ChartControlPane 1 235
procedure ChartLine any 236
procedure ChartMark any 237
procedure ChartNew any 238
procedure ChartSelect any 239
procedure ChartSelectPane 1 240
procedure ChartSetColor any 241
procedure ChartSetKey any 242
procedure ChartSetLineStyle any 243
procedure ChartSetMark 1 245
procedure ChartSetTitle any 246
procedure ChartSetXAxis any 247
procedure ChartSetXAxis2 any 248
procedure ChartSetXView any 249
procedure ChartSetYAxis any 250
procedure ChartText any 251
procedure ChartXYLine any 252
procedure ChartXYMark any 253
procedure DDEControl any 210
procedure DDESelect any 211
procedure FileClose 1 100
procedure FileDelete 1 101
procedure FileExport any 102
procedure FileImport any 103
procedure FileOpen any 104
procedure FileRead any 105
procedure FileSeek any 106
procedure FileWrite any 107
procedure FontControl 1 220
procedure FontNew 1 221
procedure FontSelect any 222
procedure FormControl 1 150
procedure FormModifyObject any 151
procedure FormNew 1 152
procedure FormSelect any 153
procedure FormSetColor any 154
procedure FormSetObject any 156
procedure Help 2 165
procedure LogControl 1 180
procedure LogNew 1 181
procedure LogSelect any 182
procedure MenuControl 1 160
procedure MenuNew 1 161
procedure MenuSelect any 162
procedure MenuSetCmd any 163
procedure SchedControl 1 190
procedure SchedNew 0 191
procedure SchedRemove 1 192
procedure SetFormat any 120
procedure SetSys any 140
procedure SheetControl 1 200
procedure SheetNew any 201
procedure SheetSelect any 202
procedure SheetUpdate any 204
procedure StatPack 3 110
procedure StdPrintConfig 0 141
setproc BoardSetProc 1 173
setproc ChartSetProc 1 244
setproc DDESetProc 1 212
setproc FormSetProc 1 155
setproc HelpSetProc 1 166
setproc LogSetProc 1 183
setproc MenuSetProc 1 164
setproc SheetSetProc 1 203
)";
