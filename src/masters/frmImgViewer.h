#pragma once
// Picture: an item's picture over the whole screen; a click closes it.
#include <QLabel>
#include <QPixmap>

#include "platform/forms.h"

// An image control that stretches its picture to its own size and reports clicks.
class ImageBox : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
    void setPicture(const QPixmap& p);
    const QPixmap& picture() const { return picture_; }
signals:
    void Click();
    void DblClick();
protected:
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
private:
    QPixmap picture_;
};

class frmImgViewer : public platform::Form {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmImgViewer";
    frmImgViewer();

    ImageBox* Image1;

    // The opener's picture into Image1 (the viewer loads first), then the viewer shows, modeless.
    void showPicture(const QPixmap& picture);

    void Image1_Click();
    void Image1_DblClick();

protected:
    void Form_Load() override;
    void Form_Resize() override;
};
