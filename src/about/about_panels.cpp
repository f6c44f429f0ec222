/*
 * Builds the contents of a screen's panels: two are fixed text, and two are galleries that show
 * one picture at a time. GalleryPanel lays out the heading, the pager and the picture area; its
 * subclasses add their own texts in their constructors and hand their pictures to Setup() from
 * Start(). From then on the pager's callback leads to cbPage(), which makes one picture visible,
 * with pages counted from 1.
 */
#include "about/about_panels.h"

#include "foundation/application.h"
#include "foundation/settings.h"
#include "link/server_log.h"

namespace quorvex {
namespace {

struct App {
    int productId;
    const char* name;
    std::string_view picture;
};

// The author's panel lists all of these, while the gallery leaves out the running app by its
// productId.
constexpr App kApps[] = {
    {SID::JQ, "Jonqual", GID::MORE_APPS_JQ},
    {SID::WX, "Wexmoor", GID::MORE_APPS_WX},
    {SID::QX, "Quorvex", GID::MORE_APPS_QX},
};

}  // namespace

Node<ui::Box> About_Author() {
    auto apps = VB({.padding = Insets(120, 0)});
    for (const App& app : kApps) {
        apps->Add(Text(std::string("* ") + app.name, {.size = 140}));
    }
    return Framed(
        VB({.width = 3150, .gap = 70, .padding = Insets(130, 100)},
           Text("Thank you for trying this app! If you enjoy it, do have a look at all my apps:",
                {.size = 140, .width = Full}),
           std::move(apps),
           VB(Text("Question or comments? Drop me an email:", {.size = 130}),
              Text(settings::kAuthorMailbox, {.size = 140, .colour = palette::kAccent}))));
}

Node<ui::Box> About_Credits_QX() {
    return Framed(
        VB({.gap = 50, .padding = 100},
           Text(std::string("Sound effects by ") + settings::kSoundEffectsCredit, {.size = 140}),
           Text(std::string("Music by ") + settings::kMusicCredit, {.size = 140})));
}

GalleryPanel::GalleryPanel(std::string_view className, int pictureWidth, int pictureHeight)
    : ScreenPart(className), pictureWidth_(pictureWidth), pictureHeight_(pictureHeight) {
    Add(Framed(
        VB({.width = pictureWidth + 200, .align = Centre, .gap = 25, .padding = Insets(100, 35)},
           HB({.width = Full, .verticalAlign = Middle},  //
              VB({.width = Full, .gap = -10}).Keep(heading_), Make<Page>().Keep(pager_)),
           VB().Keep(pictureArea_))
            .Keep(column_)));
}

// Creates one view for each picture and ends on page 1. Slots are appended and not cleared, so a
// second call would repeat the pictures; both callers check Started() first.
void GalleryPanel::Setup(const std::vector<std::string_view>& pictures) {
    pager_->BackgroundHide();
    pager_->Setup(150, 170, 25, 50, 20, [this](int nPage) { cbPage(nPage); });
    pager_->Set(static_cast<int>(pictures.size()), 1);
    for (const std::string_view szGID : pictures) {
        // Keep() fills this new slot with the view's pointer, which the two steps below then use.
        ui::PictureView*& slot = slots_.emplace_back();
        pictureArea_->Add(Make<ui::PictureView>().Keep(slot));
        Guard(CN, "Setup", 10, [&] { slot->SetPicture(s::GetBitmap(szGID)); });
        Guard(CN, "Setup", 12,
              [&] { cImage::Scale(*slot, slot->Picture(), pictureWidth_, pictureHeight_); });
    }
    cbPage(1);
}

void GalleryPanel::cbPage(int nPage) {
    // Page 3 shows slots_[2] and hides the others. A number outside the range would hide them all.
    for (int page = 1; ui::PictureView * slot : slots_) {
        cVisible::Set(slot, page++ == nPage);
    }
}

About_Sponsor::About_Sponsor() : GalleryPanel("About_Sponsor", 2000, 1100) {
    heading_->Add(Text_Title("Morvane Designs", {.size = 130}),
                  Text(settings::kSponsorLocation, {.size = 90}));
    const ui::TextStyle detail{.size = 90, .colour = palette::kAccent};
    column_->Add(HB({.width = Full},  //
                    Text(settings::kSponsorMailbox, detail), SpacerAcross(Full),
                    Text(settings::kSponsorTelephone, detail)));
}

void About_Sponsor::Start() {
    if (!Started()) {
        Setup({GID::SPONSOR_MORVANE_1, GID::SPONSOR_MORVANE_2, GID::SPONSOR_MORVANE_3,
               GID::SPONSOR_MORVANE_4, GID::SPONSOR_MORVANE_5});
    }
}

void About_Sponsor::cbPage(int nPage) {
    cLog::Activity("Sponsor,Morvane_" + std::to_string(nPage));
    GalleryPanel::cbPage(nPage);
}

About_MoreApps::About_MoreApps() : GalleryPanel("About_MoreApps", 2500, 1300) {
    heading_->Add(Text_Title("", {.size = 170}).Keep(tApp));
}

void About_MoreApps::Start() {
    if (Started()) {
        return;
    }
    std::vector<std::string_view> pictures;
    for (const App& app : kApps) {
        // With Quorvex running, the pages are Jonqual and Wexmoor. Both lists grow in the same
        // step, so page 2 has names_[1] and the second picture.
        if (app.productId != cApp::Get().ProductId()) {
            names_.emplace_back(app.name);
            pictures.push_back(app.picture);
        }
    }
    // Has to come after names_ is filled, because Setup() ends by showing page 1, whose name is
    // names_[0].
    Setup(pictures);
}

void About_MoreApps::cbPage(int nPage) {
    tApp->SetText(names_.at(nPage - 1));
    GalleryPanel::cbPage(nPage);
}

}  // namespace quorvex
