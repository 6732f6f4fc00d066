/*
 * Fills a page with one slide's texts, button and icons. SetData clears the old row, stores the
 * slide, and then lets the helpers read it from _settings. Icons are copies of one template, and
 * those that can be tapped are also added to the row, which handles their highlight. The slide's
 * content decides which kind of icon is made, and whether a later reset unmarks them.
 */
#include "shell/editions/slide_cell_view.h"

#include <stdexcept>

namespace Vorn::ostrel {

MIRRORLING_REGISTER(SlideCellView);

void SlideCellView::Describe(Type<SlideCellView>& type) {
    using Self = SlideCellView;
    type.Field("title", &Self::title).Field("body", &Self::body).Field("button", &Self::button);
    type.Field("cellRoot", &Self::cellRoot).Field("cellImageTemplate", &Self::cellImageTemplate);
    type.Field("animIconsColor", &Self::animIconsColor);
}

void SlideCellView::OnCreate() {
    cellImageTemplate->GetImage().MakeMaterialUnique();
    _slideButtons = cellRoot->GetComponent<SlideButtons>();
}

void SlideCellView::SetData(Ref<SlideSettings> slide) {
    ClearIcons();
    // Compared before the new slide is stored. Showing the same slide again keeps the flag, so its
    // second icon is not tapped by script again.
    if (slide != _settings) _slideButtons->ForgetScriptClick();
    _settings = slide;

    ShowText(*title, slide->title);
    ShowText(*body, slide->body);
    button->SetActive(slide->needButton);
    // The row is hidden for a slide that has no clips, garments or pictures.
    cellRoot->SetActive(!slide->animClips.empty() || !slide->clothIds.empty() || !slide->icons.empty());
    AddIcons();
}

void SlideCellView::ClearIcons() {
    _slideButtons->Clear();
    _needReset = false;
}

void SlideCellView::ResetButtons() {
    if (_needReset) _slideButtons->ResetButtons();
}

void SlideCellView::ShowText(Label& label, const std::string& text) const {
    label.GetObject().SetActive(!text.empty());
    label.SetText(text);
    label.SetRightToLeft(_settings->isRightToLeft);
}

void SlideCellView::AddIcons() {
    const SlideSettings& slide = *_settings;
    // Clips win over garments, and garments over plain pictures, so a slide with both clips and
    // garments shows only the clips.
    if (!slide.animClips.empty()) {
        _needReset = true;
        for (std::size_t i = 0; i < slide.animClips.size(); ++i) {
            // Clip and picture are paired by index. Three clips with two pictures throw at index
            // 2, when two icons are already in place; surplus pictures are ignored.
            if (i >= slide.icons.size()) throw std::out_of_range("The slide " + slide.Name() + " has too few icons");
            SlideIcon& icon = NewIcon();
            _slideButtons->Add(icon);
            icon.SetAnimation(slide.animClips[i], slide.icons[i], animIconsColor);
        }
    } else if (!slide.clothIds.empty()) {
        for (const std::string& model : slide.clothIds) {
            SlideIcon& icon = NewIcon();
            _slideButtons->Add(icon);
            icon.SetCloth(model);
        }
    } else {
        // These are not added to the row, so they get no highlight or scripted tap. Clear removes
        // them all the same, since it goes by children.
        for (const Sprite& picture : slide.icons) NewIcon().SetPicture(picture);
    }
}

SlideIcon& SlideCellView::NewIcon() {
    // The template lies outside this parent, so clearing the row destroys copies and never the
    // template.
    const Ref<SceneObject> copy = Instantiate(cellImageTemplate->GetObject(), &cellRoot->GetTransform());
    copy->SetName("Icon " + std::to_string(std::ssize(cellRoot->GetComponentsInChildren<SlideIcon>())));
    // The template is kept inactive, so the copy has to be switched on.
    copy->SetActive(true);
    return *copy->GetComponent<SlideIcon>();
}

}  // namespace Vorn::ostrel
