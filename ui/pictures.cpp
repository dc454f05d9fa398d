/*
 * Draws the program's small pictures in code with QPainter: menu and list icons, toolbar button
 * icons and the application icon. A resource id or table position is turned into an icon name, the
 * name into a glyph, colour, mark and badge, and these are painted in layers on one tile.
 * ResourcePicture is the way in by id and keeps each pixmap it has drawn, while the functions
 * ending in PictureAt draw a fresh image at a size the caller chooses. The Show functions match a
 * combo box's text against the name tables and put the resulting picture on a label, recording its
 * id there as a property.
 */
#include "ui/pictures.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QtMath>

#include "res/control_ids.h"
#include "ui/deferred_icon.h"
#include "ui/qt_text.h"
#include "vocab/builtin_icons.h"
#include "vocab/standard_menus.h"

namespace zelkor {

namespace {

// Directions as (cos, sin) of their angles, kept as numbers: computing them
// drew in the maths library's sine tables, a quarter of a megabyte of
// memory, for values that never change. Each is given to the last bit as it
// was computed before, so that the pictures stay the same pixel for pixel.
//
// A five-pointed star's ten corners, a point upwards (-90 + 36 i degrees),
// as std::cos and std::sin give them.
// clang-format off
constexpr QPointF kStarCorners[10] = {
    {6.123233995736766e-17, -1.0},
    {0.5877852522924731, -0.8090169943749475},
    {0.9510565162951535, -0.3090169943749474},
    {0.9510565162951535, 0.3090169943749474},
    {0.5877852522924731, 0.8090169943749475},
    {6.123233995736766e-17, 1.0},
    {-0.587785252292473, 0.8090169943749475},
    {-0.9510565162951535, 0.3090169943749475},
    {-0.9510565162951536, -0.3090169943749473},
    {-0.5877852522924732, -0.8090169943749473},
};
// A sun's eight rays (45 i degrees), as std::cos and std::sin give them.
constexpr QPointF kSunRays[8] = {
    {1.0, 0.0},
    {0.7071067811865476, 0.7071067811865475},
    {6.123233995736766e-17, 1.0},
    {-0.7071067811865475, 0.7071067811865476},
    {-1.0, 1.2246467991473532e-16},
    {-0.7071067811865477, -0.7071067811865475},
    {-1.8369701987210297e-16, -1.0},
    {0.7071067811865474, -0.7071067811865477},
};
// The eight turns of 45 i degrees as QTransform::rotate makes them: exact at
// the quarter turns.
constexpr QPointF kEighthTurns[8] = {
    {1.0, 0.0},
    {0.7071067811865476, 0.7071067811865475},
    {0.0, 1.0},
    {-0.7071067811865475, 0.7071067811865476},
    {-1.0, 0.0},
    {-0.7071067811865477, -0.7071067811865475},
    {0.0, -1.0},
    {0.7071067811865474, -0.7071067811865477},
};
// clang-format on

// Every picture is a coloured tile with a white glyph for its function
// family, an optional small mark at the top left (a state dot, a check, a
// cross...) and, for the operator variants, a badge at the bottom right:
// a magenta square with a "T" for T-Mobile, a plain orange square for Orange.
// Drawing happens in a 24 x 24 unit square scaled to the picture's size.

enum class Glyph {
    Book,
    Star,
    Camera,
    Globe,
    Folder,
    Envelope,
    Calendar,
    CallList,
    Gear,
    Calculator,
    Coins,
    Flag,
    Card,
    Person,
    People,
    Face,
    Clock,
    Grid,
    Chip,
    Bubble,
    Block,
};

// The dots, Check, Cross, Info and Letter are built on a common coloured disc in DrawMark; Sun and
// Star have shapes of their own.
enum class Mark {
    None,
    GreenDot,
    GreyDot,
    YellowDot,
    RedDot,
    Check,
    Cross,
    Info,
    Sun,
    Letter,
    Star
};

// Read only when the glyph is Face; for the other glyphs DrawGlyph never looks at it.
enum class Mood {
    None,
    Angry,
    Anxious,
    Ashamed,
    Bored,
    Excited,
    Happy,
    InLove,
    Invincible,
    Jealous,
    Sad,
    Sleepy
};

// Not part of PictureStyle, because the same style serves a plain icon and its operator variants:
// BadgeOf derives the badge from the name's suffix.
enum class Badge { None, TMobile, Orange };

// The table below fills this in member order and leaves out trailing members, so reordering the
// fields or inserting one in the middle would change the meaning of its entries.
struct PictureStyle {
    Glyph glyph;
    // Laid out as 0xAARRGGBB. The top byte must be ff for an opaque tile, since the colour is read
    // with QColor::fromRgba, which keeps the alpha.
    QRgb colour;
    Mark mark = Mark::None;
    Mood mood = Mood::None;
};

// Styles of the built-in icons by name without the operator suffix.
const std::map<std::string_view, PictureStyle>& BuiltinStyles() {
    // Built on the first call and kept until the program ends, so references to its styles stay
    // valid. The keys are views of string literals and need no storage of their own. Lookup is
    // exact, including letter case: I_HL_IMS_Status_group and I_ML_IMS_Status_group are separate
    // entries with different colours and marks.
    static const std::map<std::string_view, PictureStyle> styles{
        {"I_HL_Calculator", {Glyph::Calculator, 0xff5a6b7d}},
        {"I_HL_Camera", {Glyph::Camera, 0xff2f7f86}},
        {"I_HL_Currency_Converter", {Glyph::Coins, 0xffc39a1c}},
        {"I_HL_Explorer", {Glyph::Folder, 0xffd9892b}},
        {"I_HL_Extras", {Glyph::Star, 0xff7b4bb0}},
        {"I_HL_First_Start", {Glyph::Flag, 0xff3f9a3f}},
        {"I_HL_IMS_Accounts", {Glyph::Card, 0xff46729e}},
        {"I_HL_IMS_Folder", {Glyph::Folder, 0xff4a86c8}},
        {"I_HL_IMS_mood_angry", {Glyph::Face, 0xffc0392b, Mark::None, Mood::Angry}},
        {"I_HL_IMS_mood_anxious", {Glyph::Face, 0xff8e7cc3, Mark::None, Mood::Anxious}},
        {"I_HL_IMS_mood_ashamed", {Glyph::Face, 0xffd98880, Mark::None, Mood::Ashamed}},
        {"I_HL_IMS_mood_bored", {Glyph::Face, 0xff95a5a6, Mark::None, Mood::Bored}},
        {"I_HL_IMS_mood_excited", {Glyph::Face, 0xffe67e22, Mark::None, Mood::Excited}},
        {"I_HL_IMS_mood_happy", {Glyph::Face, 0xff27ae60, Mark::None, Mood::Happy}},
        {"I_HL_IMS_mood_inLove", {Glyph::Face, 0xffd63384, Mark::None, Mood::InLove}},
        {"I_HL_IMS_mood_invincible", {Glyph::Face, 0xff2c3e50, Mark::None, Mood::Invincible}},
        {"I_HL_IMS_mood_jealous", {Glyph::Face, 0xff6b8e23, Mark::None, Mood::Jealous}},
        {"I_HL_IMS_mood_sad", {Glyph::Face, 0xff2e86c1, Mark::None, Mood::Sad}},
        {"I_HL_IMS_mood_sleepy", {Glyph::Face, 0xff5d6d7e, Mark::None, Mood::Sleepy}},
        {"I_HL_IMS_others_blocklist", {Glyph::Block, 0xff922b21}},
        {"I_HL_IMS_others_contact", {Glyph::Person, 0xff1f618d}},
        {"I_HL_IMS_others_contactlist", {Glyph::People, 0xff1f618d}},
        {"I_HL_IMS_Setup", {Glyph::Gear, 0xff2874a6}},
        {"I_HL_IMS_Status_blocked", {Glyph::Person, 0xff5b6f82, Mark::Cross}},
        {"I_HL_IMS_Status_group", {Glyph::People, 0xff5b6f82, Mark::GreenDot}},
        {"I_HL_IMS_Status_joinedgroup", {Glyph::People, 0xff5b6f82, Mark::Check}},
        {"I_HL_IMS_Status_newmessage", {Glyph::Envelope, 0xff5b6f82, Mark::Star}},
        {"I_HL_IMS_Status_offline", {Glyph::Person, 0xff5b6f82, Mark::GreyDot}},
        {"I_HL_IMS_Status_online", {Glyph::Person, 0xff5b6f82, Mark::GreenDot}},
        {"I_HL_IMS_WV", {Glyph::Bubble, 0xff16a085}},
        {"I_HL_Main_Menu", {Glyph::Grid, 0xff1b3a6b}},
        {"I_HL_Memory_Assistant", {Glyph::Chip, 0xff7e5a3c}},
        {"I_HL_Messages", {Glyph::Envelope, 0xff2f6fc0}},
        {"I_HL_Organizer", {Glyph::Calendar, 0xffc0504d}},
        {"I_HL_Preferred_Book", {Glyph::Book, 0xffa0522d}},
        {"I_HL_Records", {Glyph::CallList, 0xff2e8b57}},
        {"I_HL_Setup", {Glyph::Gear, 0xff6c7a89}},
        {"I_HL_Surf_Fun", {Glyph::Globe, 0xff1a9cc0}},
        {"I_HL_TimeZone", {Glyph::Clock, 0xff283c86}},
        {"I_ML_IMS_others_detailsavailable", {Glyph::Person, 0xff3b8686, Mark::Info}},
        {"I_ML_IMS_Status_available", {Glyph::Person, 0xff3b8686, Mark::GreenDot}},
        {"I_ML_IMS_Status_discreet", {Glyph::Person, 0xff3b8686, Mark::YellowDot}},
        {"I_ML_IMS_Status_group", {Glyph::People, 0xff3b8686, Mark::Letter}},
        {"I_ML_IMS_WVunavailable", {Glyph::Bubble, 0xff3b8686, Mark::RedDot}},
        {"I_ML_World_Clock_Dst", {Glyph::Clock, 0xff3b8686, Mark::Sun}},
    };
    return styles;
}

// The base menus of the standard-menu table (entries 0-8) by the built-in
// icon that shows the same family.
constexpr std::string_view kStandardFamilies[9] = {
    "I_HL_Preferred_Book", "I_HL_Extras",    "I_HL_Camera",  "I_HL_Surf_Fun", "I_HL_Explorer",
    "I_HL_Messages",       "I_HL_Organizer", "I_HL_Records", "I_HL_Setup",
};

QColor White() { return QColor(255, 255, 255); }

// Draws the yellow head first and then the features of the mood over it, all in 24-unit
// coordinates with y growing downwards. The two lambdas paint with whatever pen and brush are
// current, so the order of calls inside each case matters.
void DrawFace(QPainter& p, QColor tile, Mood mood) {
    p.setPen(QPen(tile.darker(160), 1.0));
    p.setBrush(QColor(0xff, 0xd8, 0x3a));
    // Only the brush changes here, so the jealous head turns green but keeps the outline set
    // above.
    if (mood == Mood::Jealous) p.setBrush(QColor(0xb5, 0xe0, 0x5a));
    p.drawEllipse(QPointF(12, 12), 8.5, 8.5);
    const QColor ink(0x40, 0x2a, 0x10);
    QPen pen(ink, 1.3, Qt::SolidLine, Qt::RoundCap);
    // From here the pen and brush are both the dark ink, which is the state the cases start from.
    p.setPen(pen);
    p.setBrush(ink);
    // Filled with the current brush, so it has to be called while that is still the ink, before
    // smile or a change of colour.
    auto eyes = [&](double r) {
        p.drawEllipse(QPointF(9, 10), r, r);
        p.drawEllipse(QPointF(15, 10), r, r);
    };
    // Draws the mouth as a curve from (8, 14) to (16, 14). The curve's middle lies at 14 + depth /
    // 2, so smile(4) dips to y = 16 and smiles, while smile(-3) rises to 12.5 and frowns.
    auto smile = [&](double depth) {
        QPainterPath path(QPointF(8, 14));
        path.quadTo(QPointF(12, 14 + depth), QPointF(16, 14));
        // Without this the area between the curve and its chord would be filled with ink. The
        // brush stays off afterwards, so a later filled shape must set its own.
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
    };
    switch (mood) {
        case Mood::Angry:
            eyes(1.0);
            // The brows slope down towards the nose, from y = 7 at the outer ends to 8.5 at the
            // inner ones.
            p.drawLine(QPointF(7, 7), QPointF(10.5, 8.5));
            p.drawLine(QPointF(17, 7), QPointF(13.5, 8.5));
            smile(-3);
            break;
        case Mood::Anxious: {
            eyes(1.2);
            // Two cubic curves joined at (12, 15.5), each bending up and then down, make a
            // wavering mouth.
            QPainterPath wave(QPointF(8, 15.5));
            wave.cubicTo(QPointF(9.5, 13.5), QPointF(10.5, 17.5), QPointF(12, 15.5));
            wave.cubicTo(QPointF(13.5, 13.5), QPointF(14.5, 17.5), QPointF(16, 15.5));
            p.setBrush(Qt::NoBrush);
            p.drawPath(wave);
            break;
        }
        case Mood::Ashamed:
            eyes(0.8);
            // The cheeks are plain blushes without an outline; the ink pen is put back afterwards
            // for the mouth.
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0xf0, 0x70, 0x70));
            p.drawEllipse(QPointF(7.5, 13), 1.8, 1.2);
            p.drawEllipse(QPointF(16.5, 13), 1.8, 1.2);
            p.setPen(pen);
            p.drawLine(QPointF(10.5, 16), QPointF(13.5, 16));
            break;
        case Mood::Bored:
            p.drawLine(QPointF(7.5, 10), QPointF(10.5, 10));
            p.drawLine(QPointF(13.5, 10), QPointF(16.5, 10));
            p.drawLine(QPointF(8.5, 15.5), QPointF(15.5, 15.5));
            break;
        case Mood::Excited:
            eyes(1.5);
            p.setBrush(QColor(0x8b, 0x1a, 0x1a));
            p.drawEllipse(QPointF(12, 15.5), 2.5, 2.2);
            break;
        case Mood::Happy:
            eyes(1.1);
            smile(4);
            break;
        case Mood::InLove: {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0xe0, 0x20, 0x50));
            // Each heart takes the place of an eye and is built around cx: it starts at the lower
            // tip, goes up the left side to the notch at y = 9 and comes back down the right side.
            for (double cx : {9.0, 15.0}) {
                QPainterPath heart(QPointF(cx, 12));
                heart.cubicTo(QPointF(cx - 3, 9.5), QPointF(cx - 1.5, 7), QPointF(cx, 9));
                heart.cubicTo(QPointF(cx + 1.5, 7), QPointF(cx + 3, 9.5), QPointF(cx, 12));
                p.drawPath(heart);
            }
            // The hearts were drawn without a pen, so without this line the smile would not show.
            p.setPen(pen);
            smile(3);
            break;
        }
        case Mood::Invincible:
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0x10, 0x10, 0x10));
            // Two dark lenses stand in for the eyes; the short line drawn after them is the bridge
            // across the gap from x = 11.5 to 12.5.
            p.drawRoundedRect(QRectF(6.5, 8.5, 5, 3), 1, 1);
            p.drawRoundedRect(QRectF(12.5, 8.5, 5, 3), 1, 1);
            p.setPen(pen);
            p.drawLine(QPointF(11.5, 9.5), QPointF(12.5, 9.5));
            smile(2.5);
            break;
        case Mood::Jealous:
            p.drawLine(QPointF(7.5, 10), QPointF(10.5, 10));
            p.drawLine(QPointF(13.5, 10), QPointF(16.5, 10));
            // The pupils hang under the lid lines and sit one unit right of their middles (10
            // against 9, 16 against 15), which gives a sideways glance.
            p.drawEllipse(QPointF(10, 10.8), 0.8, 0.8);
            p.drawEllipse(QPointF(16, 10.8), 0.8, 0.8);
            p.drawLine(QPointF(9, 15.5), QPointF(15, 14.5));
            break;
        case Mood::Sad:
            eyes(1.0);
            smile(-3);
            // The tear comes last, because smile has switched the brush off and the tear needs its
            // own colour and no outline.
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0x40, 0x90, 0xff));
            p.drawEllipse(QPointF(16, 13), 0.9, 1.4);
            break;
        case Mood::Sleepy:
            // drawArc counts in sixteenths of a degree, anticlockwise from three o'clock. Starting
            // at 180 and sweeping 180 more gives the lower half of the ellipse, a closed eyelid.
            p.drawArc(QRectF(7.5, 9, 3, 2), 180 * 16, 180 * 16);
            p.drawArc(QRectF(13.5, 9, 3, 2), 180 * 16, 180 * 16);
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(QPointF(12, 15.5), 1.2, 1.0);
            break;
        case Mood::None:
            eyes(1.0);
            break;
    }
}

// Draws a head and shoulders with the caller's pen and brush, so the same figure can be white on a
// tile or tile-coloured on a card. It reaches 7.5 * scale above `at`, and 6 * scale below it and
// to each side: at (12, 13) with scale 1.1 it covers about y = 4.75 to 19.6.
void DrawPerson(QPainter& p, QPointF at, double scale) {
    p.drawEllipse(QPointF(at.x(), at.y() - 4.5 * scale), 3.0 * scale, 3.0 * scale);
    QPainterPath body;
    body.moveTo(at.x() - 6 * scale, at.y() + 6 * scale);
    // The curve's top lies at 0.75 * scale below `at`, and the head ends 1.5 * scale above it, so
    // a gap always shows as the neck.
    body.cubicTo(QPointF(at.x() - 6 * scale, at.y() - 1 * scale),
                 QPointF(at.x() + 6 * scale, at.y() - 1 * scale),
                 QPointF(at.x() + 6 * scale, at.y() + 6 * scale));
    body.closeSubpath();
    p.drawPath(body);
}

// Paints the glyph over a tile that is already drawn. Shapes are filled with white and inner
// details use shades of the tile colour, so they look cut out. The pen and brush are left as the
// last shape set them; whatever is drawn next must choose its own.
void DrawGlyph(QPainter& p, const PictureStyle& style) {
    const QColor tile = QColor::fromRgba(style.colour);
    const QPen outline(White(), 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    const QPen detail(tile.darker(130), 1.1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    // The starting state is a white outline with no fill, which the line-drawn glyphs such as
    // Globe and CallList use as it is.
    p.setPen(outline);
    p.setBrush(Qt::NoBrush);

    switch (style.glyph) {
        case Glyph::Book:
            p.setBrush(White());
            p.drawRoundedRect(QRectF(6, 4, 12, 16), 1.5, 1.5);
            p.setPen(detail);
            p.drawLine(QPointF(8.5, 4.5), QPointF(8.5, 19.5));
            p.drawLine(QPointF(11, 9), QPointF(16, 9));
            p.drawLine(QPointF(11, 12), QPointF(16, 12));
            break;
        case Glyph::Star: {
            QPolygonF star;
            for (int i = 0; i < 10; ++i) {
                // Even corners are the points and odd ones the notches between them, following the
                // order of kStarCorners. Corner 0 therefore lands at (12, 4): 12.5 - 8.5.
                const double r = (i % 2 == 0) ? 8.5 : 3.6;
                star << QPointF(12, 12.5) + r * kStarCorners[i];
            }
            p.setBrush(White());
            p.drawPolygon(star);
            break;
        }
        case Glyph::Camera:
            p.setBrush(White());
            p.drawRoundedRect(QRectF(4, 8, 16, 11), 2, 2);
            p.drawRect(QRectF(9, 5.5, 6, 2.5));
            p.setPen(detail);
            // Filling the lens with the tile colour makes it look like a hole in the white body.
            p.setBrush(tile);
            p.drawEllipse(QPointF(12, 13.5), 3.6, 3.6);
            break;
        case Glyph::Globe:
            p.drawEllipse(QPointF(12, 12), 8, 8);
            // The narrow ellipse shares the rim's height and reads as a pair of meridians.
            p.drawEllipse(QPointF(12, 12), 3.5, 8);
            p.drawLine(QPointF(4, 12), QPointF(20, 12));
            // Four units from the centre the rim is about 6.9 units to either side, so these lines
            // stop at 6.5 to stay within it.
            p.drawLine(QPointF(5.5, 8), QPointF(18.5, 8));
            p.drawLine(QPointF(5.5, 16), QPointF(18.5, 16));
            break;
        case Glyph::Folder: {
            QPainterPath folder(QPointF(4, 7));
            folder.lineTo(9, 7);
            folder.lineTo(11, 9);
            folder.lineTo(20, 9);
            folder.lineTo(20, 19);
            folder.lineTo(4, 19);
            folder.closeSubpath();
            p.setBrush(White());
            p.drawPath(folder);
            p.setPen(detail);
            p.drawLine(QPointF(4.5, 11.5), QPointF(19.5, 11.5));
            break;
        }
        case Glyph::Envelope:
            p.setBrush(White());
            p.drawRect(QRectF(4, 7, 16, 11));
            p.setPen(detail);
            p.drawLine(QPointF(4.5, 7.5), QPointF(12, 13.5));
            p.drawLine(QPointF(19.5, 7.5), QPointF(12, 13.5));
            break;
        case Glyph::Calendar:
            p.setBrush(White());
            p.drawRect(QRectF(5, 6, 14, 13));
            p.setPen(Qt::NoPen);
            p.setBrush(tile.darker(140));
            p.drawRect(QRectF(5.8, 6.8, 12.4, 3));
            for (int row = 0; row < 2; ++row) {
                for (int col = 0; col < 3; ++col) {
                    // The squares start at x = 7.2, 10.8 and 14.4 and at y = 12 and 15.3, so the
                    // last one ends at (16.4, 17.3), inside the page.
                    p.drawRect(QRectF(7.2 + col * 3.6, 12 + row * 3.3, 2, 2));
                }
            }
            // The binding rings need the white outline back, as the header and the day squares
            // were drawn without a pen.
            p.setPen(outline);
            p.drawLine(QPointF(8.5, 4), QPointF(8.5, 7));
            p.drawLine(QPointF(15.5, 4), QPointF(15.5, 7));
            break;
        case Glyph::CallList:
            for (int i = 0; i < 3; ++i) {
                // The rows lie at y = 7, 12 and 17, evenly about the middle of the tile.
                const double y = 7 + i * 5;
                p.drawLine(QPointF(10, y), QPointF(19, y));
                p.setBrush(White());
                p.drawEllipse(QPointF(6, y), 1.4, 1.4);
                p.setBrush(Qt::NoBrush);
            }
            break;
        case Glyph::Gear: {
            p.setPen(Qt::NoPen);
            p.setBrush(White());
            for (const QPointF& turn : kEighthTurns) {
                // Saved and restored for each tooth so that the turns do not add up, and so that
                // the marks and badge drawn later still find the picture's own scale.
                p.save();
                p.translate(12, 12);
                // The arguments are cos, sin, -sin, cos, a turn about the origin. Passing true
                // combines it with the current transform, so a tooth is turned first, then moved
                // to (12, 12) and scaled; false would throw away both the move and the scale.
                p.setWorldTransform(QTransform(turn.x(), turn.y(), -turn.y(), turn.x(), 0, 0),
                                    true);
                // Before turning, the tooth spans 5 to 9 units from the centre. The hub drawn
                // afterwards has a radius of 6 and covers the inner ends, leaving no gaps.
                p.drawRect(QRectF(-1.6, -9, 3.2, 4));
                p.restore();
            }
            p.drawEllipse(QPointF(12, 12), 6, 6);
            // The hole is just a circle in the tile's base colour on top of the hub.
            p.setBrush(tile);
            p.drawEllipse(QPointF(12, 12), 2.4, 2.4);
            break;
        }
        case Glyph::Calculator:
            p.setBrush(White());
            p.drawRoundedRect(QRectF(6, 3.5, 12, 17), 1.5, 1.5);
            p.setPen(Qt::NoPen);
            p.setBrush(tile.darker(140));
            p.drawRect(QRectF(7.5, 5, 9, 3.5));
            for (int row = 0; row < 3; ++row) {
                for (int col = 0; col < 3; ++col) {
                    // Key columns start at 7.6, 10.7 and 13.8 and rows at 10, 13.3 and 16.6, so
                    // the last key ends at (16, 18.8), within the body.
                    p.drawRect(QRectF(7.6 + col * 3.1, 10 + row * 3.3, 2.2, 2.2));
                }
            }
            break;
        case Glyph::Coins:
            p.setPen(QPen(tile.darker(140), 1.2));
            // The rear coin is slightly greyed and drawn first, so the white one overlaps it and
            // looks nearer.
            p.setBrush(White().darker(112));
            p.drawEllipse(QPointF(9, 9.5), 5, 5);
            p.setBrush(White());
            p.drawEllipse(QPointF(15, 14.5), 5, 5);
            p.setPen(detail);
            p.drawLine(QPointF(15, 11.5), QPointF(15, 17.5));
            p.drawLine(QPointF(13, 13), QPointF(17, 13));
            p.drawLine(QPointF(13, 16), QPointF(17, 16));
            break;
        case Glyph::Flag: {
            p.drawLine(QPointF(6, 4), QPointF(6, 20));
            QPainterPath flag(QPointF(6.5, 5));
            flag.cubicTo(QPointF(10, 3), QPointF(14, 8), QPointF(19, 5.5));
            flag.lineTo(19, 12.5);
            flag.cubicTo(QPointF(14, 15), QPointF(10, 10), QPointF(6.5, 12));
            flag.closeSubpath();
            p.setBrush(White());
            p.drawPath(flag);
            break;
        }
        case Glyph::Card:
            p.setBrush(White());
            p.drawRoundedRect(QRectF(3.5, 6, 17, 12), 1.5, 1.5);
            p.setPen(Qt::NoPen);
            // The tile colour is set before the call because DrawPerson uses the current brush; on
            // the white card a white figure would not show.
            p.setBrush(tile);
            DrawPerson(p, QPointF(8.5, 12.5), 0.55);
            p.setPen(detail);
            p.drawLine(QPointF(12.5, 10), QPointF(18, 10));
            p.drawLine(QPointF(12.5, 13), QPointF(18, 13));
            break;
        case Glyph::Person:
            p.setPen(Qt::NoPen);
            p.setBrush(White());
            DrawPerson(p, QPointF(12, 13), 1.1);
            break;
        case Glyph::People:
            // A thin outline in a darker tile shade keeps the two overlapping figures apart.
            p.setPen(QPen(tile.darker(120), 1.0));
            p.setBrush(White().darker(125));
            // The smaller, greyer figure goes first so that the one in front covers part of it.
            DrawPerson(p, QPointF(15.5, 11.5), 0.8);
            p.setBrush(White());
            DrawPerson(p, QPointF(9.5, 14), 0.95);
            break;
        case Glyph::Face:
            DrawFace(p, tile, style.mood);
            break;
        case Glyph::Clock:
            p.setBrush(White());
            p.drawEllipse(QPointF(12, 12), 8, 8);
            p.setPen(QPen(tile.darker(140), 1.5, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(12, 12), QPointF(12, 6.5));
            p.drawLine(QPointF(12, 12), QPointF(16, 14));
            break;
        case Glyph::Grid:
            p.setPen(Qt::NoPen);
            p.setBrush(White());
            for (int row = 0; row < 3; ++row) {
                for (int col = 0; col < 3; ++col) {
                    // Squares of 4 units every 5.5 units fill 4.5 to 19.5, which leaves the same
                    // margin on all sides.
                    p.drawRoundedRect(QRectF(4.5 + col * 5.5, 4.5 + row * 5.5, 4, 4), 0.8, 0.8);
                }
            }
            break;
        case Glyph::Chip:
            for (int i = 0; i < 4; ++i) {
                // The pins sit at 7.5, 10.5, 13.5 and 16.5 on all four sides. They are drawn
                // before the body, which then covers their rounded inner ends.
                const double c = 7.5 + i * 3;
                p.drawLine(QPointF(c, 3.5), QPointF(c, 6.5));
                p.drawLine(QPointF(c, 17.5), QPointF(c, 20.5));
                p.drawLine(QPointF(3.5, c), QPointF(6.5, c));
                p.drawLine(QPointF(17.5, c), QPointF(20.5, c));
            }
            p.setBrush(White());
            p.drawRect(QRectF(6.5, 6.5, 11, 11));
            p.setPen(detail);
            p.drawRect(QRectF(9.5, 9.5, 5, 5));
            break;
        case Glyph::Bubble: {
            QPainterPath bubble;
            bubble.addRoundedRect(QRectF(3.5, 5, 17, 11), 4, 4);
            QPainterPath tail(QPointF(8, 15));
            tail.lineTo(6.5, 20);
            tail.lineTo(12, 15.5);
            tail.closeSubpath();
            p.setBrush(White());
            // The balloon and its tail overlap between y = 15 and 16. Uniting them makes one
            // outline; merely adding the tail to the same path would leave the overlap unfilled
            // under the path's default odd-even rule.
            p.drawPath(bubble.united(tail));
            p.setPen(detail);
            p.drawLine(QPointF(7, 9), QPointF(17, 9));
            p.drawLine(QPointF(7, 12), QPointF(14, 12));
            break;
        }
        case Glyph::Block:
            p.setPen(QPen(White(), 2.6));
            p.drawEllipse(QPointF(12, 12), 7.5, 7.5);
            // Each end is 5.2 units from the centre in both directions, about 7.35 in all, so the
            // bar meets the ring of radius 7.5.
            p.drawLine(QPointF(6.8, 17.2), QPointF(17.2, 6.8));
            break;
    }
}

// Paints the mark in the tile's top left corner, over whatever part of the glyph lies there. All
// shapes are placed relative to the spot's centre, (5.5, 5.5).
void DrawMark(QPainter& p, Mark mark) {
    if (mark == Mark::None) return;
    const QRectF spot(1.5, 1.5, 8, 8);
    const QPointF c = spot.center();
    // Leaves a white pen one unit wide and the fill colour as brush; the cases that add a symbol
    // then set a pen of their own width.
    auto disc = [&](QColor fill) {
        p.setPen(QPen(White(), 1.0));
        p.setBrush(fill);
        p.drawEllipse(c, 3.6, 3.6);
    };
    switch (mark) {
        case Mark::GreenDot:
            disc(QColor(0x2e, 0xcc, 0x40));
            break;
        case Mark::GreyDot:
            disc(QColor(0x9a, 0x9a, 0x9a));
            break;
        case Mark::YellowDot:
            disc(QColor(0xf1, 0xc4, 0x0f));
            break;
        case Mark::RedDot:
            disc(QColor(0xe7, 0x4c, 0x3c));
            // A white bar across the disc sets this mark apart from the plain dots by shape as
            // well as colour.
            p.setPen(QPen(White(), 1.2));
            p.drawLine(QPointF(c.x() - 2, c.y()), QPointF(c.x() + 2, c.y()));
            break;
        case Mark::Check:
            disc(QColor(0x2e, 0xcc, 0x40));
            p.setPen(QPen(White(), 1.3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.drawPolyline(QPolygonF({QPointF(c.x() - 2, c.y()), QPointF(c.x() - 0.5, c.y() + 1.6),
                                      QPointF(c.x() + 2.2, c.y() - 1.8)}));
            break;
        case Mark::Cross:
            disc(QColor(0xe7, 0x4c, 0x3c));
            p.setPen(QPen(White(), 1.3, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(c.x() - 1.7, c.y() - 1.7), QPointF(c.x() + 1.7, c.y() + 1.7));
            p.drawLine(QPointF(c.x() + 1.7, c.y() - 1.7), QPointF(c.x() - 1.7, c.y() + 1.7));
            break;
        case Mark::Info:
            disc(QColor(0x34, 0x98, 0xdb));
            p.setPen(QPen(White(), 1.3, Qt::SolidLine, Qt::RoundCap));
            // With a round cap a single point comes out as a dot as wide as the pen, here the dot
            // of the "i".
            p.drawPoint(QPointF(c.x(), c.y() - 1.8));
            p.drawLine(QPointF(c.x(), c.y() - 0.3), QPointF(c.x(), c.y() + 2));
            break;
        case Mark::Sun:
            p.setPen(QPen(QColor(0xff, 0xc3, 0x00), 1.0, Qt::SolidLine, Qt::RoundCap));
            // The rays run from 2.6 to 4 units from the centre, so a small gap remains around the
            // sun's disc of radius 2.1.
            for (const QPointF& ray : kSunRays) p.drawLine(c + 2.6 * ray, c + 4.0 * ray);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0xff, 0xc3, 0x00));
            p.drawEllipse(c, 2.1, 2.1);
            break;
        case Mark::Letter:
            disc(QColor(0x8e, 0x44, 0xad));
            p.setPen(QPen(White(), 1.2, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(c.x() - 1.8, c.y() - 1), QPointF(c.x() + 1.8, c.y() - 1));
            p.drawLine(QPointF(c.x() - 1.8, c.y() + 1.2), QPointF(c.x() + 1.8, c.y() + 1.2));
            break;
        case Mark::Star: {
            QPolygonF star;
            for (int i = 0; i < 10; ++i) {
                // Same corner order as the large star: even corners reach out to 4, odd ones in to
                // 1.7.
                const double r = (i % 2 == 0) ? 4.0 : 1.7;
                star << c + r * kStarCorners[i];
            }
            p.setPen(QPen(QColor(0x80, 0x50, 0x00), 0.6));
            p.setBrush(QColor(0xff, 0xd0, 0x20));
            p.drawPolygon(star);
            break;
        }
        case Mark::None:
            break;
    }
}

// Paints over the bottom right corner, from 15 to 23 units each way. Any badge other than None and
// TMobile gets the plain orange square, so a new operator needs a branch here.
void DrawBadge(QPainter& p, Badge badge) {
    if (badge == Badge::None) return;
    const QRectF box(15, 15, 8, 8);
    p.setPen(QPen(White(), 0.8));
    if (badge == Badge::TMobile) {
        p.setBrush(QColor(0xe2, 0x00, 0x74));
        p.drawRect(box);
        p.setPen(Qt::NoPen);
        p.setBrush(White());
        // The bar and the stem of the "T" are both centred on x = 19, the middle of the box: 16.3
        // + 2.7 and 18.25 + 0.75.
        p.drawRect(QRectF(16.3, 16.4, 5.4, 1.5));
        p.drawRect(QRectF(18.25, 16.4, 1.5, 5.3));
    } else {
        p.setBrush(QColor(0xff, 0x79, 0x00));
        p.drawRect(box);
    }
}

// Composes one picture from the back to the front: tile, glyph, mark, badge. The later layers
// cover the earlier ones, so the order of the calls decides what stays visible. `size` is in
// pixels and must be positive; the exported functions check it or pass fixed sizes.
QImage DrawPicture(int size, const PictureStyle& style, Badge badge, bool standardMenu) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, and the corners outside the tile are never painted, so
    // they must be cleared first.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // From here on the code works in units: at size 32 one unit is 32 / 24, about 1.33 pixels, and
    // at size 24 exactly one.
    p.scale(size / 24.0, size / 24.0);

    const QColor tile = QColor::fromRgba(style.colour);
    QLinearGradient fill(0, 0, 0, 24);
    // The factors are percentages, so the tile fades from a lighter shade at the top to a slightly
    // darker one at the bottom.
    fill.setColorAt(0, tile.lighter(135));
    fill.setColorAt(1, tile.darker(110));
    p.setPen(QPen(tile.darker(150), 0.8));
    p.setBrush(fill);
    if (standardMenu) {
        // Main-menu pictures: a round tile with a light ring.
        p.drawEllipse(QRectF(0.6, 0.6, 22.8, 22.8));
        p.setPen(QPen(QColor(255, 255, 255, 110), 0.9));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(1.8, 1.8, 20.4, 20.4));
    } else {
        p.drawRoundedRect(QRectF(0.6, 0.6, 22.8, 22.8), 4, 4);
    }

    DrawGlyph(p, style);
    DrawMark(p, style.mark);
    DrawBadge(p, badge);
    // Painting ends before the image is handed out, so that no active painter is still attached to
    // it.
    p.end();
    return image;
}

// Splits an icon name into its operator and the rest: "I_HL_Setup_TMO" gives TMobile and a base of
// "I_HL_Setup", while a name without a suffix is returned whole with None. `base` is a view into
// the characters of `name` and is valid only as long as they are.
Badge BadgeOf(std::string_view name, std::string_view& base) {
    base = name;
    auto ends = [&](std::string_view suffix) {
        // The strict comparison means that a name made up of the suffix alone is not cut down to
        // nothing.
        return base.size() > suffix.size() && base.substr(base.size() - suffix.size()) == suffix;
    };
    if (ends("_TMO")) {
        base.remove_suffix(4);
        return Badge::TMobile;
    }
    if (ends("_ORG")) {
        base.remove_suffix(4);
        return Badge::Orange;
    }
    return Badge::None;
}

// An unknown name gets a grey grid rather than an error, so a table entry without a style still
// shows a picture. The reference points to static storage and does not depend on `base` once the
// call returns.
const PictureStyle& StyleOf(std::string_view base) {
    static const PictureStyle fallback{Glyph::Grid, 0xff808080};
    const auto& styles = BuiltinStyles();
    const auto it = styles.find(base);
    return it != styles.end() ? it->second : fallback;
}

// `i` must already be a valid position in kBuiltinIconTable, as it is not checked here; both
// callers test the range first.
QImage DrawBuiltin(int i, int size) {
    std::string_view base;
    const Badge badge = BadgeOf(kBuiltinIconTable[static_cast<std::size_t>(i)], base);
    return DrawPicture(size, StyleOf(base), badge, false);
}

QImage DrawStandardMenu(int k, int size) {
    // Entries 0-8 are the standard menus; 9-17 their T-Mobile and 18-26
    // their Orange variants, whose static ids name the family.
    if (k < 9) return DrawPicture(size, StyleOf(kStandardFamilies[k]), Badge::None, true);
    std::string_view id = kStandardMenuTable[static_cast<std::size_t>(k)].staticId;
    std::string_view base;
    const Badge badge = BadgeOf(id, base);
    // An id of the form "I_MM_Setup_TMO" arrives here as "I_MM_Setup" and becomes "I_HL_Setup",
    // which finds the gear style. The id must have at least five characters before its suffix, as
    // substr throws when the start lies beyond the end.
    std::string family = "I_HL_" + std::string(base.substr(5));  // drop "I_MM_"
    return DrawPicture(size, StyleOf(family), badge, true);
}

// Draws on the same 24-unit square as the other pictures but without tile, mark or badge. It is
// repainted for each size instead of being scaled from one bitmap, which keeps the edges sharp.
QPixmap DrawAppIcon(int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 24.0, size / 24.0);
    // A phone with a menu grid on its screen.
    QLinearGradient body(0, 0, 24, 24);
    body.setColorAt(0, QColor(0x3a, 0x4f, 0x6e));
    body.setColorAt(1, QColor(0x17, 0x22, 0x33));
    p.setPen(QPen(QColor(0x0d, 0x14, 0x20), 0.8));
    p.setBrush(body);
    p.drawRoundedRect(QRectF(5, 1, 14, 22), 3, 3);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xb8, 0xe0, 0xff));
    p.drawRect(QRectF(7, 3.5, 10, 11));
    p.setBrush(QColor(0x1f, 0x6f, 0xc0));
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            // Columns start at 7.8, 11 and 14.2 and rows at 4.3, 7.7 and 11.1, so the last square
            // ends at (16.4, 13.5), inside the screen area that reaches (17, 14.5).
            p.drawRect(QRectF(7.8 + col * 3.2, 4.3 + row * 3.4, 2.2, 2.4));
        }
    }
    p.setBrush(QColor(0xd0, 0xd8, 0xe0));
    p.drawRoundedRect(QRectF(9, 16.5, 6, 2.2), 1, 1);
    p.drawEllipse(QPointF(8.3, 20.3), 0.9, 0.9);
    p.drawEllipse(QPointF(12, 20.3), 0.9, 0.9);
    p.drawEllipse(QPointF(15.7, 20.3), 0.9, 0.9);
    p.end();
    return QPixmap::fromImage(image);
}

// Unlike the tiles these are drawn straight in pixels on a fixed 16 x 16 image, with no scaling.
// An id without a case yields a fully transparent picture, not a null one.
QPixmap DrawButtonIcon(int id) {
    QImage image(16, 16, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    switch (id) {
        case kAddIconId:  // add: a green plus
            p.setPen(QPen(QColor(0x1e, 0x7b, 0x1e), 1.0));
            p.setBrush(QColor(0x3c, 0xb3, 0x3c));
            p.drawPolygon(QPolygonF({{6, 2},
                                     {10, 2},
                                     {10, 6},
                                     {14, 6},
                                     {14, 10},
                                     {10, 10},
                                     {10, 14},
                                     {6, 14},
                                     {6, 10},
                                     {2, 10},
                                     {2, 6},
                                     {6, 6}}));
            break;
        case kDeleteIconId:  // delete: a red cross
            p.setPen(QPen(QColor(0xc0, 0x20, 0x20), 3.2, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(4, 4), QPointF(12, 12));
            p.drawLine(QPointF(12, 4), QPointF(4, 12));
            break;
        case kUpIconId:      // up: a blue arrow
        case kDownIconId: {  // down
            QPolygonF arrow(
                {{8, 2}, {14, 8.5}, {10.5, 8.5}, {10.5, 14}, {5.5, 14}, {5.5, 8.5}, {2, 8.5}});
            if (id == kDownIconId) {
                // The down arrow is the up arrow mirrored about y = 8: the tip at (8, 2) moves to
                // (8, 14).
                for (QPointF& point : arrow) point.setY(16 - point.y());
            }
            p.setPen(QPen(QColor(0x1a, 0x4c, 0x9c), 1.0));
            p.setBrush(QColor(0x3d, 0x7e, 0xdb));
            p.drawPolygon(arrow);
            break;
        }
        default:
            break;
    }
    p.end();
    return QPixmap::fromImage(image);
}

// The index is tested because an editable combo box can hold typed text while no entry is current;
// such text counts as no selection.
QString SelectedText(const QComboBox* combo) {
    return combo->currentIndex() >= 0 ? combo->currentText() : QString();
}

// The position in `names` of the name equal to `text` without regard to
// letter case, or none.
template <typename Names, typename NameOf>
std::optional<int> PositionIgnoringCase(const Names& names, const QString& text, NameOf nameOf) {
    // An empty text means nothing is selected and must not match a name that happens to be empty.
    if (text.isEmpty()) return std::nullopt;
    for (std::size_t k = 0; k < names.size(); ++k) {
        if (QString::compare(FromUtf8(nameOf(names[k])), text, Qt::CaseInsensitive) == 0) {
            // The search stops at the first match, so if two names differ only in letter case, or
            // not at all, the earlier position wins.
            return static_cast<int>(k);
        }
    }
    return std::nullopt;
}

}  // namespace

// Draws anew on each call and bypasses the cache of ResourcePicture, which holds a single size per
// id. A position outside the table or a size of zero or less gives a null image.
QImage StandardMenuPictureAt(int k, int size) {
    if (k < 0 || k >= static_cast<int>(kStandardMenuTable.size()) || size <= 0) return {};
    return DrawStandardMenu(k, size);
}

// The counterpart for the built-in icons, with the same range checks; these get the square tile
// and not the round one.
QImage BuiltinIconPictureAt(int i, int size) {
    if (i < 0 || i >= static_cast<int>(kBuiltinIconTable.size()) || size <= 0) return {};
    return DrawBuiltin(i, size);
}

// `k` must be a position in kStandardMenuTable. The sum is treated as an ordinary resource id, so
// a value beyond the table would be looked up as whatever that id stands for.
QPixmap StandardMenuPicture(int k) { return ResourcePicture(kFirstStandardMenuPicture + k); }

QPixmap BuiltinIconPicture(int i) { return ResourcePicture(kFirstBuiltinIconPicture + i); }

QIcon AppIcon() {
    // Drawn when first requested: a window's icon is set at start, but the
    // platform may never request its pixmaps.
    static const QIcon icon = DeferredIcon([] {
        QIcon result;
        // Each size is drawn separately so that the platform can pick a matching pixmap instead of
        // stretching one.
        for (int size : {16, 20, 24, 32, 48}) result.addPixmap(DrawAppIcon(size));
        return result;
    });
    return icon;
}

QIcon ButtonIcon(int id) {
    // The test relies on the button ids forming one run from kAddIconId to kDownIconId. Anything
    // else gives a null icon, even an id for which ResourcePicture has a picture.
    if (id < kAddIconId || id > kDownIconId) return {};
    return QIcon(ResourcePicture(id));
}

// Draws the picture for an id on first use and serves it from the cache afterwards. Each kind has
// a fixed size: 32 pixels for the application icon and the standard menus, 24 for the built-in
// icons and 16 for the buttons. An unknown id gives a null pixmap.
QPixmap ResourcePicture(int id) {
    // Lives as long as the program and has no lock, so calls belong on the GUI thread, where
    // pixmaps are meant to be used. Copies of a QPixmap share their data, so returning one from
    // here is cheap.
    static std::map<int, QPixmap> drawn;
    const auto it = drawn.find(id);
    if (it != drawn.end()) return it->second;

    QPixmap picture;
    // The id ranges are tested in this order, so they must not overlap: an id in two of them would
    // get the earlier picture.
    if (id == kAppIconId) {
        picture = DrawAppIcon(32);
    } else if (id >= kAddIconId && id <= kDownIconId) {
        picture = DrawButtonIcon(id);
    } else if (id >= kFirstStandardMenuPicture &&
               id < kFirstStandardMenuPicture + static_cast<int>(kStandardMenuTable.size())) {
        // Subtracting the first id gives the zero-based table position, and the condition above
        // keeps it in the range that DrawStandardMenu expects.
        picture = QPixmap::fromImage(DrawStandardMenu(id - kFirstStandardMenuPicture, 32));
    } else if (id >= kFirstBuiltinIconPicture &&
               id < kFirstBuiltinIconPicture + static_cast<int>(kBuiltinIconTable.size())) {
        picture = QPixmap::fromImage(DrawBuiltin(id - kFirstBuiltinIconPicture, 24));
    } else {
        // Returns before the cache is touched, so unknown ids do not add empty entries to it.
        return {};
    }
    drawn.emplace(id, picture);
    return picture;
}

// Keeps the label and its kPictureIdProperty in step: the property holds the id of the picture
// shown, or 0 when there is none. An id of 0 asks for an empty label, and an id without a picture
// ends the same way.
void ShowPicture(QLabel* area, int id) {
    const QPixmap picture = id != 0 ? ResourcePicture(id) : QPixmap();
    if (picture.isNull()) {
        area->clear();
        area->setProperty(kPictureIdProperty, 0);
    } else {
        area->setPixmap(picture);
        area->setProperty(kPictureIdProperty, id);
    }
}

// Finds the menu by the name it has in `language`, so this must be the language of the combo box's
// entries; otherwise the names do not match and the label is cleared.
void ShowStandardMenuPicture(QComboBox* combo, QLabel* area, Language language) {
    const auto k = PositionIgnoringCase(
        kStandardMenuTable, SelectedText(combo),
        [language](const StandardMenuEntry& menu) { return StandardMenuName(menu, language); });
    // The test is whether a position was found, not whether it is nonzero: the first menu, at
    // position 0, still shows the picture kFirstStandardMenuPicture.
    ShowPicture(area, k ? kFirstStandardMenuPicture + *k : 0);
}

// Built-in icon names do not depend on the language, so the table's own text is compared. With no
// selection or no match the id passed on is 0, which clears the label.
void ShowBuiltinIconPicture(QComboBox* combo, QLabel* area) {
    const auto i = PositionIgnoringCase(kBuiltinIconTable, SelectedText(combo),
                                        [](std::string_view name) { return name; });
    ShowPicture(area, i ? kFirstBuiltinIconPicture + *i : 0);
}

}  // namespace zelkor
