#pragma once
// The base of every window of the system: twips geometry, load on first use, modeless show,
// unload, key preview, disabling of the opener, and default instances reached by name.
#include <QPointer>
#include <QFont>
#include <QRect>
#include <QWidget>
#include <functional>
#include <map>
#include <vector>

class QKeyEvent;

namespace platform {

constexpr int kTwipsPerPixel = 15;  // at 96 dpi
inline int twips(int t) { return t / kTwipsPerPixel; }

// The face every window is drawn in unless a control names its own. The layouts were drawn for
// an 8-point sans face; Liberation Sans (Arial's metrics, Debian's fonts-liberation) at 7.8
// points holds every caption of every window in its twips.
QFont formFont();
// A named face at a size and weight, as a window's own fonts are given ("Verdana", 9, bold);
// faces a Linux desktop does not have are drawn in the form face's family.
QFont namedFont(const QString& family, double points, bool bold = false);

// Where a window of `frame` (its outer rectangle) opens inside `area`: moved in as little as
// needed; one larger than the area shows its top-left corner, where its caption is.
QRect placeInside(QRect frame, const QRect& area);

// One row of a form's layout table, in twips.
struct Place {
    QWidget* widget;
    int left, top, width, height;
};
void applyPlaces(const std::vector<Place>& places);

class Form : public QWidget {
    Q_OBJECT
public:
    explicit Form(QString formName, QWidget* parent = nullptr);
    ~Form() override;

    const QString& formName() const { return formName_; }
    // Runs Form_Load once, before the first show or the first touch of a control from outside.
    void ensureLoaded();
    bool isLoaded() const { return loaded_; }
    void Show();
    // Asks Form_QueryUnload/Form_Unload and closes the window; the default instance goes with it.
    bool Unload();
    void setCaption(const QString& text) { setWindowTitle(text); }
    // Twips geometry of the window itself.
    void setTwipsSize(int width, int height);
    // While this form is open, `opener` is disabled; it is enabled again once this form and every
    // other form that disabled it so have unloaded. nullptr forgets the openers, enabling none.
    void disableWhileOpen(QWidget* opener);
    // With key preview on, the form's Form_KeyDown sees every key before the focused control.
    void setKeyPreview(bool on) { keyPreview_ = on; }
    bool keyPreview() const { return keyPreview_; }

protected:
    virtual void Form_Load() {}
    // Return true to keep the form open.
    virtual bool Form_QueryUnload() { return false; }
    virtual void Form_Unload() {}
    virtual void Form_Resize() {}
    // Return true when the key was used up.
    virtual bool Form_KeyDown(QKeyEvent* event) { return false; }

    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void openInsideScreen();
    void focusFirstField();
    QString formName_;
    bool loaded_ = false;
    bool unloading_ = false;
    bool keyPreview_ = false;
    void releaseOpeners(bool enable);
    std::vector<QPointer<QWidget>> openers_;
};

// Forms known by name. A module registers the forms it builds; the main menu opens them by name.
class FormRegistry {
public:
    using Factory = std::function<Form*()>;
    static FormRegistry& instance();
    void add(const QString& name, Factory factory);
    bool has(const QString& name) const;
    // The open instance of the form, made (and loaded) when there is none.
    Form* get(const QString& name);
    // The open instance, or nullptr.
    Form* find(const QString& name) const;
    Form* show(const QString& name);
    // A new instance that is neither loaded nor the default one (a layout check looks at it).
    Form* create(const QString& name) const;
    QStringList names() const;
    // Internal: forms report their destruction so that the default instance is forgotten.
    void forget(Form* form);
private:
    std::map<QString, Factory> factories_;
    std::map<QString, Form*> open_;
};

// Forms are reached by their type, never by a name typed in a string.
template <class T>
void registerForm() {
    FormRegistry::instance().add(QString::fromLatin1(T::kName), [] { return new T; });
}
template <class T>
bool isRegistered() {
    return FormRegistry::instance().has(QString::fromLatin1(T::kName));
}
// Default instance of a form class (made and loaded when there is none), as `frmMain` was
// reached by its name alone.
template <class T>
T& formInstance() {
    return *static_cast<T*>(FormRegistry::instance().get(QString::fromLatin1(T::kName)));
}
// The open instance, or nullptr.
template <class T>
T* findForm() {
    return static_cast<T*>(FormRegistry::instance().find(QString::fromLatin1(T::kName)));
}
// Loads and shows the default instance.
template <class T>
T* showForm() {
    return static_cast<T*>(FormRegistry::instance().show(QString::fromLatin1(T::kName)));
}

}  // namespace platform
