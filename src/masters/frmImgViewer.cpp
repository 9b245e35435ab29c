#include "masters/frmImgViewer.h"

#include <QMouseEvent>

#include "platform/guard.h"

void ImageBox::setPicture(const QPixmap& p) {
    picture_ = p;
    setPixmap(picture_);
}

void ImageBox::mouseReleaseEvent(QMouseEvent* e) {
    QLabel::mouseReleaseEvent(e);
    if (e->button() == Qt::LeftButton) emit Click();
}

void ImageBox::mouseDoubleClickEvent(QMouseEvent* e) {
    QLabel::mouseDoubleClickEvent(e);
    emit DblClick();
}

void ImageBox::resizeEvent(QResizeEvent* e) {
    QLabel::resizeEvent(e);
    setPixmap(picture_);
}

frmImgViewer::frmImgViewer() : Form(QString::fromLatin1(kName)) {
    setCaption(QStringLiteral("Picture"));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setBackgroundRole(QPalette::Window);
    setAutoFillBackground(true);
    Image1 = new ImageBox(this);
    // Stretched to the control's own size; the proportions are not kept.
    Image1->setScaledContents(true);
    connect(Image1, &ImageBox::Click, this, platform::guard([this] { Image1_Click(); }));
    connect(Image1, &ImageBox::DblClick, this, platform::guard([this] { Image1_DblClick(); }));
    setWindowState(Qt::WindowMaximized);
}

void frmImgViewer::Form_Load() { Image1->move(0, 0); }

void frmImgViewer::showPicture(const QPixmap& picture) {
    ensureLoaded();
    Image1->setPicture(picture);
    Show();
}

void frmImgViewer::Form_Resize() {
    Image1->resize(Image1->width(), height());
    Image1->resize(width(), Image1->height());
}

void frmImgViewer::Image1_Click() { Unload(); }
void frmImgViewer::Image1_DblClick() { Unload(); }
