/*
 * Gives a plain widget a hover hint through one Thoverhint filter per widget. The filter shows the
 * caption and text on mouse entry and hides the hint on leave, press or hide. A second call
 * updates the filter already installed instead of adding another.
 */
#include "knowledge/ui/hoverhint.h"

#include "mainwindow/ui/Uhint.h"

#include <QEvent>
#include <QWidget>

namespace {

// Parented to the widget it watches, so Qt deletes it together with that widget.
class Thoverhint : public QObject {
public:
    Thoverhint(QWidget* widget, const QString& caption, const QString& text)
        : QObject(widget), caption_(caption), text_(text) {}

    void set(const QString& caption, const QString& text) {
        caption_ = caption;
        text_ = text;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::Enter:
            showhint(static_cast<QWidget*>(watched), caption_, text_);
            break;
        case QEvent::Leave:
        case QEvent::MouseButtonPress:
        case QEvent::Hide:
            hidehint();
            break;
        default:
            break;
        }
        // Returns false, so the widget still receives every event it would get without the hint.
        return false;
    }

private:
    QString caption_, text_;
};

} // namespace

void sethoverhint(QWidget* widget, const QString& caption, const QString& text) {
    setaccessiblehint(widget, caption, text);
    for (QObject* child : widget->children()) {
        // Finds an earlier filter among the widget's children, which is why each widget keeps a
        // single one.
        if (auto* existing = dynamic_cast<Thoverhint*>(child)) {
            existing->set(caption, text);
            return;
        }
    }
    widget->installEventFilter(new Thoverhint(widget, caption, text));
}
