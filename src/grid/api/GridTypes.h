// The records, enumerations and sets that every grid interface speaks. Enumerations keep their ordinal
// values (0 upwards in the order written) because streams and the packed cell record store them; a set
// holds bit n for value n.
#pragma once

#include <cstdint>

#include "common/streams/NativeObject.h"
#include "runtime/Set.h"
#include "runtime/String.h"
#include "runtime/Windows.h"

// Colours are $BBGGRR; a high byte of 0xFF marks a system colour. The same alias as the drawing layer's.
using TColor = uint32_t;
// A currency amount as the cells read and write it.
using TCurrency = long double;
// The object that raises an event or a listener notification: a document, an agent's chosen sender,
// a view. Listeners compare it with what they know or cast it with dynamic_cast.
using TSender = TNativeBase;

// Classes that the interfaces name but whose contracts live elsewhere.
class TCanvas;
class TFont;
class TFontStyles;
class TGraphic;
class TPicture;
class TStream;
class TStrings;
class T32bArray;
class TCommonArray;
class TCustomBlocksManager;
class TUndoManager;
class TPrintPageInfo;
class TGridPrintProperties;

// A rectangle of cells, bounds inclusive. Column 0 and row 0 are the header column and row.
struct TGridField {
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Right = 0;
    int32_t Bottom = 0;
    friend bool operator==(const TGridField&, const TGridField&) = default;
};

enum TCellBGStyle : uint8_t {
    cbsAuto,
    cbsSolid,
    cbsClear,
    cbsDiagCrossLine,
    cbsDiagCrossBlock,
    cbsCruxBlock,
    cbsCrossDot,
    cbsDiagCrossDot,
    cbsHorzLine,
    cbsVertLine,
    cbsBDiagLine,
    cbsFDiagLine,
    cbsHorzLineSparse,
    cbsVertLineSparse,
    cbsHorzDashDot,
    cbsVertDashDot,
    cbsWall,
    cbsTrees,
    cbsGrass,
    cbsFlowers,
    cbsRounds,
    cbsLozenges,
    cbsDiagCrux,
    cbsHills,
    cbsGridLine,
    cbsDiagBlock,
    cbsHorzDiagBlock,
    cbsVertDiagBlock,
    cbsTLRaised,
    cbsRaised,
    cbsTLSunken,
    cbsSunken
};

enum TCellBGLine : uint8_t { cblHorizontal, cblVertical, cblBDiagonal, cblFDiagonal };
using TCellBGLines = TSet<TCellBGLine, 4>;

enum TCellEdgeStyle : uint8_t {
    cesAuto,
    cesNone,
    cesSingle,
    cesSingleDash,
    cesSingleDot,
    cesSingleDashDot,
    cesSingleDashDotDot,
    cesThick,
    cesThickDash,
    cesThickDot,
    cesDouble,
    cesDoubleDash,
    cesDoubleDot,
    cesStrong,
    cesStrongDash,
    cesStrongDot
};

enum TCellTextAlign : uint8_t { ctaAuto, ctaFore, ctaBack, ctaCenter, ctaSparse, ctaExtend, ctaMightBack };

// The eighth value keeps its established spelling.
enum TCellDataType : uint8_t {
    cdtAuto,
    cdtText,
    cdtNumber,
    cdtCurrency,
    cdtBoolean,
    cdtDateTime,
    cdtGraphic,
    ctaChart,
    cdtBarCode,
    cdtHotLink,
    cdtControl,
    cdtOLE
};

enum TCellImeMode : uint8_t { cimAuto, cimOpen, cimClose, cimDisable };

enum TCellEditMode : uint8_t { cemAuto, cemSimple, cemSpinEdit, cemButton, cemDropDown, cemControl, cemExternal };

enum TGridActOption : uint8_t {
    gaoThumbTrack,
    gaoTabWander,
    gaoHeadCanSelect,
    gaoRangeSelect,
    gaoMultiRange,
    gaoColSelect,
    gaoRowSelect,
    gaoRowRange,
    gaoDataEdit,
    gaoTextMode,
    gaoPropEdit,
    gaoColReSize,
    gaoRowReSize,
    gaoSelectionExpand,
    gaoCurrentDrag,
    gaoColInsDel,
    gaoRowInsDel,
    gaoRightClick
};
using TGridActOptions = TSet<TGridActOption, 18>;

enum TGridSpecialState : uint8_t {
    gssDefault,
    gssReseting,
    gssDestroying,
    gssUndoing,
    gssRedoing,
    gssLoading,
    gssSaving,
    gssTextLoading,
    gssTextSaving,
    gssCopying,
    gssPasting,
    gssClearing
};

enum TGridCellContent : uint8_t {
    gccBackGround,
    gccBackStyle,
    gccPageNum,
    gccHorzEdge,
    gccVertEdge,
    gccIcon,
    gccData,
    gccCurrent,
    gccSelection
};
using TGridCellContents = TSet<TGridCellContent, 9>;

enum TNextDirection : uint8_t { dirLeft, dirUp, dirRight, dirDown };

enum TPrintOutputKind : uint8_t { pokDefault, pokAlways, pokAttime, pokNone };

enum TSplitViewMode : uint8_t { svmNone, svmShow, svmEdit };

enum TSplitMode : uint8_t { smAutoRange, smAverage };

enum TEdgeOption : uint8_t {
    eoAuto,
    eoNone,
    eoNoVertLine,
    eoNoHorzLine,
    eoNoDataLine,
    eoNoVertDataLine,
    eoCellConfig,
    eoModifier
};

enum TBorderLine : uint8_t { DrawTop, DrawLeft, DrawRight, DrawBottom };
using TBorderLines = TSet<TBorderLine, 4>;

enum TSplitOrientation : uint8_t { smHorzFirst, smVertFirst };

enum TAppendStrPos : uint8_t {
    aspPageTopLeft,
    aspPageTopCenter,
    aspPageTopRight,
    aspGridTopLeft,
    aspGridTopCenter,
    aspGridTopRight,
    aspGridBottomLeft,
    aspGridBottomCenter,
    aspGridBottomRight,
    aspPageBottomLeft,
    aspPageBottomCenter,
    aspPageBottomRight
};

enum TAppendStrArea : uint8_t { asaPageTop, asaGridTop, asaGridBottom, asaPageBottom };

enum TPrintScope : uint8_t { psAllPage, psOddPages, psBackPages, psNone };

enum TDivOrientation : uint8_t { doHorizontal, doVertical };
using TDivOrientations = TSet<TDivOrientation, 2>;

enum TSplitterState : uint8_t { ssManule, ssAuto };
using TSplitterStates = TSet<TSplitterState, 2>;

// Settings of the cell data types: a text cell's letter case, a currency cell's unit display, a
// picture cell's mode.
enum TCellTextCharCase : uint8_t { ctcNormal, ctcUpperCase, ctcLowerCase };
enum TUnitShowType : uint8_t { ustPrefixSign, ustPrefixName, ustSuffixName, ustPrefixTitle };
enum TCellGraphicMode : uint8_t { cgmDefault, cgmSignature };

// The frame of the view, and its scroll bars, whose type the control layer defines (None,
// Horizontal, Vertical, Both).
enum TGridBorderStyle : uint8_t { bsNone, bsSingle };
enum class TScrollStyle;

// A key message as the in-place editor hands it to a plug-in; a plug-in may clear CharCode to drop the key.
struct TWMKey {
    UINT Msg = 0;
    WORD CharCode = 0;
    WORD Unused = 0;
    LPARAM KeyData = 0;
    LRESULT Result = 0;
};
