/*
 * Declares the two CAN frame lists on the generic list editor and checks their rows. A CanLayout
 * holds what differs between the twins: the base of their text numbers, the first Byte column, the
 * array size and the error texts. With it, Common_Decl, Show_Byte_Lists and Check_Frames serve
 * both lists. Each declaration builds one 512-row table from Head_Columns, its own middle columns,
 * Add_Byte_Columns and a Mnemonic column. At every showing On_Show stores MAX_Byte and refills the
 * Byte pick lists; at OK each list's Controllo_dati runs Check_Frames with its own time check.
 */
#include "lists/CAN_Frames_List.h"

#include "common/AppContext.h"
#include "platform/Trim.h"

namespace {
const QString kMAX_Byte = QStringLiteral("MAX_Byte");

const QColor kOrange(255, 216, 176), kCyan(224, 250, 254), kGreen(168, 255, 168), kPink(252, 214, 244);

// What tells the twins apart: their texts, the columns between Dimension and Byte1, the array.
struct CanLayout {
    int firstText;      // 2200 / 2300
    int byteCol;        // column of Byte1
    int maxByte;
    int rowError;       // "Error row "
    int cobId20A, cobId20B, dimension, time;
    int byteTexts[8];   // "!! Byten must be between 0 and "
    int orNone;         // " or None"
};

// The Byte texts skip the text used for orNone: receive takes 2249 for Byte1, then 2251..2257, and
// 2250 is " or None"; transmit does the same around 2353.
const CanLayout kReceive{2200, 6, kReceiveCAN_MAX_Byte, 2244, 2245, 2246, 2247, 2248,
                         {2249, 2251, 2252, 2253, 2254, 2255, 2256, 2257}, 2250};
const CanLayout kTransmit{2300, 9, kTransmitCAN_MAX_Byte, 2347, 2348, 2349, 2350, 2351,
                          {2352, 2354, 2355, 2356, 2357, 2358, 2359, 2360}, 2353};

// Columns 1..4 are the same in both tables; column 0 is the row number column from Head_Columns.
enum : int { Col_Enable = 1, Col_CobID, Col_Type, Col_Dim };
// Receive only.
constexpr int Col_TimeOut = 5;
// Transmit only.
enum : int { Col_OnChange = 5, Col_OnCMD, Col_OnTimer, Col_Time };

// Window texts run on from firstText; for receive, caption 2200, subtitle 2201 and button captions
// 2202..2207.
void Common_Decl(ListEditorDecl& d, const CanLayout& l)
{
    d.caption = l.firstText;
    d.subtitle = l.firstText + 1;
    d.buttonCaptions = {l.firstText + 2, l.firstText + 3, l.firstText + 4,
                        l.firstText + 5, l.firstText + 6, l.firstText + 7};
    d.version = QStringLiteral("1.006");
    d.rowErrorText = l.rowError;
}

// The columns 0..4 shared by the twins: N, Enable, CobID, Type, Dimension.
std::vector<ListColumn> Head_Columns(int header, const int hints[4])
{
    // Headers run header..header+4, so receive uses 2208..2212 and its TimeOut column goes on at
    // 2213; an unreadable Enable falls back to "Y".
    return {
        Row_Number_Column(header),
        List_Column(header + 1, hints[0], "Enable", 50, kOrange, CellKind::Check).Fallback("Y"),
        List_Column(header + 2, hints[1], "COBID", 90, kCyan),
        List_Column(header + 3, hints[2], "CAN_Type", 90, kCyan, CellKind::DropDown)
            .Pick({QString::fromLatin1(kCAN_Type_20A), QString::fromLatin1(kCAN_Type_20B)}),
        List_Column(header + 4, hints[3], "Dim", 70, kCyan),
    };
}

void Add_Byte_Columns(std::vector<ListColumn>& cols, int firstHeader, int firstHint)
{
    // Headers and hints run on by one per byte; receive Byte1..Byte8 take headers 2214..2221 and
    // leave 2222 for Mnemonic.
    for (int n = 0; n < 8; ++n)
        cols.push_back(List_Column(firstHeader + n, firstHint + n, QStringLiteral("Byte%1").arg(n + 1).toLatin1().constData(),
                              48, kPink, CellKind::DropDown));
}

// `MAX_Byte` of this showing and the pick lists of the Byte columns: "None", "0" .. MAX_Byte - 1.
void Show_Byte_Lists(ListEditor& e, const CanLayout& l)
{
    // Stored first, so that Check_Frames reads the same size that the pick lists are built from.
    e.Set_Constant(kMAX_Byte, l.maxByte);
    const QStringList picks = QStringList{QStringLiteral("None")} + Number_Texts(l.maxByte);
    GridModel& grid = e.Grid(0);
    for (int n = 0; n < 8; ++n) {
        // The column look is taken as a copy, changed and written back; changing the copy alone
        // would not reach the grid.
        GridColumn look = grid.Column(l.byteCol + n);
        look.pickList = picks;
        grid.Set_Column(l.byteCol + n, look);
    }
}

// The checks every frame gets: CobID by its Type, Dimension, the Byte cells up to Dimension.
// timeCheck runs between Dimension and the bytes; false ends the check.
template <typename TimeCheck>
bool Check_Frames(ListEditor& e, const CanLayout& l, TimeCheck timeCheck)
{
    // Falls back to the layout's size if the constant is not set.
    const int maxByte = e.Constant(kMAX_Byte, l.maxByte);
    const int end = e.Listed_End(0);
    // Row 0 holds the headers, so data rows start at 1.
    for (int r = 1; r < end; ++r) {
        // Only rows whose trimmed Enable reads "Y", in any case, are checked.
        if (Trim_Blanks(e.Cell(0, r, Col_Enable)).toUpper() != QLatin1String("Y")) continue;
        // An exact "2.0A (11 bits)" picks the 11-bit range; any other Type text, an empty one
        // included, is checked as 29 bits.
        const bool is20A = Trim_Blanks(e.Cell(0, r, Col_Type)) == QLatin1String(kCAN_Type_20A);
        // 2047 is the largest 11-bit identifier and 0x1FFFFFFF the largest 29-bit one.
        if (is20A ? !e.Within(0, r, Col_CobID, 0, 2047) : !e.Within(0, r, Col_CobID, 0, 0x1FFFFFFF))
            return e.Row_Error(r, is20A ? l.cobId20A : l.cobId20B);
        // Dimension must be 1..8. This also keeps the byte loop below within the eight Byte
        // columns and byteTexts.
        if (!e.Check_Within(0, r, Col_Dim, 1, 8, l.dimension)) return false;
        // Runs only after CobID and Dimension have passed, so a row reports its first failing
        // cell.
        if (!timeCheck(r)) return e.Row_Error(r, l.time);
        const int dim = e.Number(0, r, Col_Dim);
        for (int n = 0; n < dim; ++n) {
            const int col = l.byteCol + n;
            const QString cell = Trim_Blanks(e.Cell(0, r, col));
            // Blank and "None" cells name no position and are left unchecked.
            if (cell.isEmpty() || cell == QLatin1String("None")) continue;
            // For receive, maxByte 1440 allows 0..1439; the error text gets 1439 and then the " or
            // None" text.
            if (!e.Within(0, r, col, 0, maxByte - 1)) return e.Row_Error(r, l.byteTexts[n], maxByte - 1, l.orNone);
        }
    }
    return true;
}
}  // namespace

// Receive columns: 0 N, 1..4 head, 5 TimeOut, 6..13 Byte1..Byte8 (byteCol 6 in kReceive), 14
// Mnemonic.
ListEditorDecl ReceiveCAN_Decl()
{
    ListEditorDecl d;
    d.instance = QStringLiteral("FReceiveCAN");
    d.file = &ProjectFiles::File_CAN_Rec_Frames;
    d.root = QStringLiteral("Receive_Frames");
    Common_Decl(d, kReceive);
    d.buttonHints = {2223, 2224, 2225, 2226, 2227, 2228};
    d.clientSize = QSize(1010, 337);
    d.deleteText = 2258;

    ListTable t;
    t.id = QStringLiteral("CAN_Receive");
    t.rows = 512;
    t.enable = EnableRule::Upper_Y;
    t.key = Col_CobID;
    const int hints[4] = {2229, 2230, 2231, 2232};
    t.columns = Head_Columns(2208, hints);
    // A TimeOut the file lacks reads "0".
    t.columns.push_back(List_Column(2213, 2234, "TimeOut", 75, kGreen).Fallback("0"));
    Add_Byte_Columns(t.columns, 2214, 2235);
    t.columns.push_back(List_Column(2222, 2243, "Mnemonic", 185));
    d.tables = {t};

    d.On_Show = [](ListEditor& e) { Show_Byte_Lists(e, kReceive); };
    d.Controllo_dati = ReceiveCAN_Controllo_dati;
    return d;
}

ListEditorDecl TransmitCAN_Decl()
{
    ListEditorDecl d;
    d.instance = QStringLiteral("FTransmitCAN");
    d.file = &ProjectFiles::File_CAN_Send_Frames;
    d.root = QStringLiteral("Transmit_Frames");
    Common_Decl(d, kTransmit);
    d.buttonHints = {2325, 2326, 2327, 2328, 2329, 2330};
    d.clientSize = QSize(1100, 337);
    d.deleteText = 2361;

    ListTable t;
    t.id = QStringLiteral("CAN_Transmit");
    t.rows = 512;
    t.enable = EnableRule::Upper_Y;
    t.key = Col_CobID;
    const int hints[4] = {2331, 2332, 2333, 2334};
    t.columns = Head_Columns(2308, hints);
    t.columns.push_back(List_Column(2313, 2335, "OnChange", 65, kGreen, CellKind::Check).Fallback("N"));
    // OnCMD's header and hint (2362, 2363) lie outside the run of the other transmit texts.
    t.columns.push_back(List_Column(2362, 2363, "OnCMD", 50, kGreen, CellKind::Check).Fallback("N"));
    t.columns.push_back(List_Column(2314, 2336, "OnTimer", 55, kGreen, CellKind::Check).Fallback("N"));
    t.columns.push_back(List_Column(2315, 2337, "Time", 70, kGreen).Fallback("0"));
    Add_Byte_Columns(t.columns, 2316, 2338);
    t.columns.push_back(List_Column(2324, 2346, "Mnemonic", 110));
    // Only the transmit list gives an unreadable Type the 11-bit text.
    t.columns[Col_Type] = t.columns[Col_Type].Fallback(QString::fromLatin1(kCAN_Type_20A));
    // Lists of an older layout lack the sending modes: such a frame is sent on change, and a
    // cyclic frame without a time gets 0.
    t.columns[Col_OnChange].missing = [](const GridModel&, int) { return QStringLiteral("Y"); };
    t.columns[Col_OnTimer].missing = [](const GridModel&, int) { return QStringLiteral("N"); };
    t.columns[Col_Time].missing = [](const GridModel& grid, int row) {
        // Reads OnTimer from the row already loaded: "Y" gives "0", anything else leaves Time
        // empty.
        return grid.Text(row, Col_OnTimer) == QLatin1String("Y") ? QStringLiteral("0") : QString();
    };
    d.tables = {t};

    d.On_Show = [](ListEditor& e) { Show_Byte_Lists(e, kTransmit); };
    d.Controllo_dati = TransmitCAN_Controllo_dati;
    return d;
}

bool ReceiveCAN_Controllo_dati(ListEditor& e)
{
    // TimeOut must lie in 0..100000000 on every enabled row.
    return Check_Frames(e, kReceive, [&](int r) { return e.Within(0, r, Col_TimeOut, 0, 100000000); });
}

bool TransmitCAN_Controllo_dati(ListEditor& e)
{
    return Check_Frames(e, kTransmit, [&](int r) {
        // Time is checked only when the trimmed OnTimer reads "Y" in any case; otherwise the row
        // passes this step.
        return Trim_Blanks(e.Cell(0, r, Col_OnTimer)).toUpper() != QLatin1String("Y") ||
               e.Within(0, r, Col_Time, 0, 100000000);
    });
}
