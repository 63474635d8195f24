// The commands, cursors and texts of the shape tools.
#pragma once

// Tool commands.
constexpr int kCmdMakeRect = 144;          // IDM_LAYOUT_SHAPES_MAKERECT
constexpr int kCmdMakeSquare = 192;        // IDM_LAYOUT_SHAPES_MAKE_SQUARE
constexpr int kCmdMakeEllipse = 145;       // IDM_LAYOUT_SHAPES_MAKE_ELLIPSE
constexpr int kCmdMakeCircle = 193;        // IDM_LAYOUT_SHAPES_MAKE_CIRCLE
constexpr int kCmdMakeRoundedRect = 191;   // IDM_LAYOUT_SHAPES_MAKE_ROUNDED_RECT
constexpr int kCmdMakePolygon = 22015;     // IDM_LAYOUT_SHAPES_MAKE_POLYGON
constexpr int kCmdMakeArrow = 24067;       // IDM_LAYOUT_SHAPES_MAKE_ARROW
constexpr int kCmdRadiusCorners = 24728;   // IDM_RADIUSCORNERS
constexpr int kCmdConvertToRoundedRect = 24907;  // IDM_CONVERT_TO_ROUNDEDRECT
// The polygon bar's regenerate command (the high word of wParam: fit by
// height) and the Y-axis mirror command the rounded-rectangle tool takes.
constexpr int kCmdRegenShape = 8916;
constexpr int kCmdMirrorY = 1265;

// Cursors.
constexpr int kShapeCursorBox = 32;
constexpr int kShapeCursorRound = 33;
constexpr int kShapeCursorArrow = 377;
constexpr int kShapeCursorNode = 404;
constexpr int kShapeCursorEdge = 23227;
constexpr int kShapeCursorMove = 21;

// Hints and prompts (resources/strings/shapes.txt).
constexpr int kHintRectangle = 7260;
constexpr int kHintSquare = 7261;
constexpr int kHintEllipse = 7262;
constexpr int kHintCircle = 7263;
constexpr int kHintRoundedRect = 7264;
constexpr int kHintArrow = 7265;
constexpr int kPromptVectorEdited = 7266;
constexpr int kPromptConvertRectangle = 7267;

// Property bars (their show commands).
constexpr int kPolygonPropBarId = 33021;
constexpr int kSignBlankPropBarId = 33023;
constexpr int kArrowPropBarId = 33132;
constexpr int kRadiusCornersPropBarId = 33137;

// Tool types.
constexpr int kRadiusCornersToolType = 74;
