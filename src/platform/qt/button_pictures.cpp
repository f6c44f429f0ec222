/*
 * Draws the buttons as scalable pictures from one table, in which a row gives a button's name,
 * caption and colours and, where it has one, its sign or badge. A lookup by name turns the row
 * into a picture, whose width is settled at construction. `Drawing` then prepares the caption's
 * outline and returns a function that paints the body first and the sign, or the badge and
 * caption, on top. Pictures and drawing functions refer to the table's rows instead of copying
 * them, which works because the table lasts as long as the program.
 */
#include "platform/qt/button_pictures.h"

#include <algorithm>

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>

#include "platform/qt/drawn_picture.h"
#include "platform/qt/fonts.h"

namespace quorvex::platform {
namespace {

// Colours as 0xRRGGBB; `QColor` takes them as opaque. `lip` shows below the face and `edge` around
// it, while `shine` is the top of a gradient that ends in `face`.
struct Style {
    QRgb face;
    QRgb shine;
    QRgb edge;
    QRgb lip;
    QRgb caption;
};

constexpr Style kBlue{0x1473E6, 0x2585F4, 0x9CC7FF, 0x0A3A86, 0xFFFFFF};
/// The way forward.
constexpr Style kGold{0xFFC53D, 0xFFD563, 0xFFE49A, 0xC98A00, 0x14213D};

// These measures are design units. The face is 200 - 16 = 184 high and the lip takes the 16 below
// it, so the two fill the height exactly.
constexpr double kHeight = 200;
constexpr double kLip = 16;
constexpr double kCorner = 56;
constexpr double kEdge = 4;
// The least room on either side of the badge and caption taken together.
constexpr double kSideMargin = 72;
// Measured from the top of the picture, so it has to move along with the height or the size of the
// caption font.
constexpr double kBaseline = 129;
constexpr double kBadgeRoom = 200;
constexpr Font kCaptionFont{FontFamily::FF_Title, 106};

// Buttons that stand one above the other share a width.
constexpr double kSignWidth = 220;
constexpr double kPlayersWidth = 1020;
constexpr double kMenuWidth = 1260;

// With a sign, `badge` and `width` have no effect, and the caption is not painted but still serves
// as the picture's description.
struct Design {
    std::string_view name;
    std::string_view caption;
    Style style = kBlue;
    /// The shape of button_signs.svg that is drawn in place of the caption.
    const char* sign = nullptr;
    /// The shape that is drawn before the caption.
    const char* badge = nullptr;
    /// The least width; a button is as wide as its caption needs.
    double width = 0;
};

// A row names only what differs from the defaults, so a bare name and caption make a blue button
// as wide as its text needs. Names must be unique, because the search stops at the first match.
constexpr Design kDesigns[] = {
    {.name = "Button_Continue.png", .caption = "Continue", .style = kGold},
    {.name = "Button_Go.png", .caption = "Go", .style = kGold},
    {.name = "Button_Play.png", .caption = "Play", .style = kGold},
    {.name = "Button_Start.png", .caption = "Start", .style = kGold},

    {.name = "Button_Player_Multi.png",
     .caption = "Multiplayer",
     .badge = "three-players",
     .width = kPlayersWidth},
    {.name = "Button_Player_Single.png",
     .caption = "Single Player",
     .badge = "one-player",
     .width = kPlayersWidth},

    {.name = "Button_UR_Edit_Delete.png", .caption = "Delete Account", .width = kMenuWidth},
    {.name = "Button_UR_Edit_Details.png", .caption = "Edit Details", .width = kMenuWidth},
    {.name = "Button_UR_Edit_Password.png", .caption = "Edit Password", .width = kMenuWidth},
    {.name = "Button_UR_Edit_Preferences.png", .caption = "Edit Preferences", .width = kMenuWidth},
    {.name = "Button_UR_Edit_Teacher.png", .caption = "Teacher/Parent Email", .width = kMenuWidth},

    {.name = "Button_Arrow_Left.png", .caption = "Back arrow", .sign = "arrow"},
    {.name = "Button_PageBack.png", .caption = "Previous page", .sign = "back"},
    {.name = "Button_PageBackEnd.png", .caption = "First page", .sign = "back-end"},
    {.name = "Button_PageBackFast.png", .caption = "Pages back", .sign = "back-fast"},
    {.name = "Button_PageNext.png", .caption = "Next page", .sign = "next"},
    {.name = "Button_PageNextEnd.png", .caption = "Last page", .sign = "next-end"},
    {.name = "Button_PageNextFast.png", .caption = "Pages forward", .sign = "next-fast"},
    {.name = "Button_PagePause.png", .caption = "Pause", .sign = "pause"},
    {.name = "Button_PagePause2.png", .caption = "Paused", .sign = "pause"},
    {.name = "Button_QuestionMark.png", .caption = "?", .sign = "question"},

    {"Button_About.png", "About"},
    {"Button_Add.png", "Add"},
    {"Button_Attempts.png", "Attempts"},
    {"Button_Author.png", "Author"},
    {"Button_Back.png", "Back"},
    {"Button_BestPlayers.png", "Best Players"},
    {"Button_Calculate.png", "Calculate"},
    {"Button_Cancel.png", "Cancel"},
    {"Button_CancelGame.png", "Cancel Game"},
    {"Button_Change.png", "Change"},
    {"Button_Classic.png", "Classic"},
    {"Button_Competitions.png", "Competitions"},
    {"Button_Confirm.png", "Confirm"},
    {"Button_Contact.png", "Contact"},
    {"Button_Copy.png", "Copy"},
    {"Button_Create.png", "Create"},
    {"Button_Credits.png", "Credits"},
    {"Button_Debug.png", "Debug"},
    {"Button_Delete.png", "Delete"},
    {"Button_Details.png", "Details"},
    {"Button_Edit.png", "Edit"},
    {"Button_Error.png", "Error"},
    {"Button_Filter.png", "Filter"},
    {"Button_FinalScore.png", "Final Score"},
    {"Button_Game_ClickAndMatch.png", "Click and Match"},
    {"Button_Game_MultipleChoice.png", "Multiple Choice"},
    {"Button_Game_MultipleClick.png", "Multiple Click"},
    {"Button_GQ_Testing.png", "Question Testing"},
    {"Button_Home.png", "Home"},
    {"Button_Ignore.png", "Ignore"},
    {"Button_Individual.png", "Individual"},
    {"Button_Instructions.png", "Instructions"},
    {"Button_Join.png", "Join"},
    {"Button_Knockout.png", "Knockout"},
    {"Button_Levels.png", "Levels"},
    {"Button_Login.png", "Login"},
    {"Button_Logout.png", "Logout"},
    {"Button_MoreApps.png", "More Apps"},
    {"Button_Next.png", "Next"},
    {"Button_NumberCorrect.png", "Number Correct"},
    {"Button_Okay.png", "Okay"},
    {"Button_OurSponsor.png", "Our Sponsor"},
    {"Button_PasswordReset.png", "Password Reset"},
    {"Button_Practice.png", "Practice"},
    {"Button_Previous.png", "Previous"},
    {"Button_PreviousComp.png", "Previous Competition"},
    {"Button_PreviousResults.png", "Previous Results"},
    {"Button_Register.png", "Register"},
    {"Button_Remove_All.png", "Remove All"},
    {"Button_Reset.png", "Reset"},
    {"Button_ResetAll.png", "Reset All"},
    {"Button_ResetPassword.png", "Reset Password"},
    {"Button_Restart.png", "Restart"},
    {"Button_Reviews.png", "Reviews"},
    {"Button_Select.png", "Select"},
    {"Button_Send.png", "Send"},
    {"Button_Support.png", "Support"},
    {"Button_System.png", "System"},
    {"Button_TimeTaken.png", "Time Taken"},
    {"Button_Totals.png", "Totals"},
    {"Button_Training.png", "Training"},
    {"Button_TryAgain.png", "Try Again"},
    {"Button_TurnOff_AutoJoin.png", "Turn Off Auto-Join"},
    {"Button_Update.png", "Update"},
    {"Button_View.png", "View"},
    {"Button_ViewCorrectAnswers.png", "View Correct Answers"},
    {"Button_Yes.png", "Yes"},
    {"Button_YourResults.png", "Your Results"},
};

// Paints from back to front, each layer leaving a part of the one beneath in view: the lip, the
// edge, then the face.
void DrawBody(QPainter& painter, const QRectF& face, const Style& style) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(style.lip));
    painter.drawRoundedRect(face.translated(0, kLip), kCorner, kCorner);
    painter.setBrush(QColor(style.edge));
    painter.drawRoundedRect(face, kCorner, kCorner);

    // The gradient ends at half height, and below that the last colour carries on, so the lower
    // half is plain `face`, the colour that `Tone` reports.
    QLinearGradient light(face.topLeft(), {face.left(), face.center().y()});
    light.setStops({{0, QColor(style.shine)}, {1, QColor(style.face)}});
    painter.setBrush(light);
    // Set in by 4 on every side, so that the edge stays visible as a border. The radius shrinks by
    // the same amount, 56 - 4 = 52, to keep that border even round the corners.
    painter.drawRoundedRect(face.adjusted(kEdge, kEdge, -kEdge, -kEdge), kCorner - kEdge,
                            kCorner - kEdge);
}

// Keeps the size that the shape has in the SVG file and moves only its centre, so the file's units
// count as design units. The renderer is made anew for each call, so drawings on different threads
// share none.
void DrawSign(QPainter& painter, const QString& sign, QPointF centre) {
    QSvgRenderer signs(QStringLiteral(":/assets/pictures/button_signs.svg"));
    QRectF place = signs.boundsOnElement(sign);
    place.moveCenter(centre);
    signs.render(&painter, sign, place);
}

class ButtonPicture : public DrawnPicture {
public:
    // Keeps a reference, so the design must outlive the picture and any drawing function taken
    // from it; the rows of `kDesigns` do.
    explicit ButtonPicture(const Design& design) : design_(design) {
        if (design.sign == nullptr) {
            captionWidth_ = TextWidth(design.caption, kCaptionFont);
            // A badge and a caption 700 wide need 200 + 700 + 2 * 72 = 1044, which beats a least
            // width of 1020. A caption 600 wide needs 944, so there the least width holds. A
            // button with a sign skips this and stays at `kSignWidth`.
            width_ = std::max(design.width, BadgeRoom() + captionWidth_ + 2 * kSideMargin);
        }
    }

    Size NaturalSize() const override { return {width_, kHeight}; }
    Colour Tone() const override { return design_.style.face; }
    std::string Caption() const override { return std::string(design_.caption); }

private:
    double BadgeRoom() const { return design_.badge != nullptr ? kBadgeRoom : 0; }

    std::function<void(QPainter&)> Drawing() const override {
        // The text is turned into an outline here, before the drawing function is handed out, so
        // that the function itself needs no font and only fills a path.
        QPainterPath caption;
        if (design_.sign == nullptr) {
            caption = TextOutline(design_.caption, kCaptionFont);
        }
        // Captures the row, the numbers and the path but not `this`, so the function may outlive
        // the picture. The caption is centred in the room beside the badge: with width 1020, badge
        // room 200 and caption 600 it starts at (1020 + 200 - 600) / 2 = 310, which leaves 110
        // free at either end.
        return [&design = design_, width = width_,
                captionStart = (width_ + BadgeRoom() - captionWidth_) / 2,
                caption](QPainter& painter) {
            const QRectF face(0, 0, width, kHeight - kLip);
            DrawBody(painter, face, design.style);
            if (design.sign != nullptr) {
                DrawSign(painter, design.sign, face.center());
                return;
            }
            if (design.badge != nullptr) {
                // The badge's centre is fixed at (72 + 200) / 2 + 10 = 146 from the left, however
                // wide the caption is.
                DrawSign(painter, design.badge,
                         {(kSideMargin + kBadgeRoom) / 2 + 10, face.center().y()});
            }
            // The outline starts at the origin, on its baseline. Moving the painter affects
            // whatever is drawn afterwards, so this must follow the body and the badge.
            painter.translate(captionStart, kBaseline);
            painter.fillPath(caption, QColor(design.style.caption));
        };
    }

    const Design& design_;
    double captionWidth_ = 0;
    double width_ = kSignWidth;
};

}  // namespace

// The name must match in full, with case and ending. Each successful call makes a new picture.
PicturePointer MakeButtonPicture(std::string_view name) {
    const Design* design = std::ranges::find(kDesigns, name, &Design::name);
    return design == std::end(kDesigns) ? nullptr : std::make_shared<ButtonPicture>(*design);
}

// The views point into the table's string literals, so they stay valid after the call.
std::vector<std::string_view> ButtonPictureNames() {
    std::vector<std::string_view> names;
    std::ranges::transform(kDesigns, std::back_inserter(names), &Design::name);
    return names;
}

}  // namespace quorvex::platform
