#pragma once

#include <string>
#include <vector>

#include "screen/pager.h"
#include "screen/screen.h"

// The panels of the About screen.
namespace quorvex {

/// The author's thanks, apps and address.
Node<ui::Box> About_Author();

/// Where the sounds and the music come from.
Node<ui::Box> About_Credits_QX();

/// A panel that shows one of several pictures, under a heading and a pager.
class GalleryPanel : public ScreenPart {
protected:
    GalleryPanel(std::string_view className, int pictureWidth, int pictureHeight);

    /// Takes the pictures and turns to the first.
    void Setup(const std::vector<std::string_view>& pictures);
    /// Shows the page's picture. Pages count from 1.
    virtual void cbPage(int nPage);

    ui::Box* heading_ = nullptr;
    ui::Box* column_ = nullptr;

private:
    int pictureWidth_;
    int pictureHeight_;
    Page* pager_ = nullptr;
    ui::Box* pictureArea_ = nullptr;
    std::vector<ui::PictureView*> slots_;
};

/// The sponsor's name and contact details, with five pictures of its work.
class About_Sponsor : public GalleryPanel {
public:
    About_Sponsor();

    void Start();

private:
    void cbPage(int nPage) override;
};

/// The maker's other two apps.
class About_MoreApps : public GalleryPanel {
public:
    About_MoreApps();

    void Start();

private:
    void cbPage(int nPage) override;

    ui::Label* tApp = nullptr;
    std::vector<std::string> names_;
};

}  // namespace quorvex
