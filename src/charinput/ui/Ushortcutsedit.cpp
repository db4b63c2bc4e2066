/*
 * Edits a single shortcut: a key field that records one key press, three tick boxes for Shift,
 * Ctrl and Alt, and an output field filled by typing or through the TVFaddsymbol chooser.
 * TVkeycodeedit turns a key press into a code with keycodeof and keeps only codes 21 to 255; it
 * drops input-method text, drag and drop, the context menu and middle-button paste, so only key
 * presses, Backspace and Delete change it. edit loads the caller's shortcut through setshortcut,
 * runs the dialog and, on OK, writes the checked key, output and modifiers back into it, leaving
 * its other fields as given.
 */
#include "charinput/ui/Ushortcutsedit.h"

#include "app/Udatamodule.h"
#include "charinput/charcodes.h"
#include "charinput/ui/charinputfield.h"
#include "charinput/ui/Uaddsymbol.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>

// --- the key field

TVkeycodeedit::TVkeycodeedit(QWidget* parent) : QLineEdit(parent) {
    // Composed input would put text in the field without going through keyPressEvent;
    // inputMethodEvent drops it as well.
    setAttribute(Qt::WA_InputMethodEnabled, false);
    setAcceptDrops(false);
    setContextMenuPolicy(Qt::NoContextMenu);
    setMaxLength(1);
}

// Codes 21 to 255 are kept and shown as keycodetext; anything else becomes 0 with an empty field.
// Example: 300 and 20 both become 0.
void TVkeycodeedit::setcode(int code) {
    code_ = code > 20 && code <= 255 ? code : 0;
    setText(code_ ? keycodetext(code_) : QString());
}

bool TVkeycodeedit::event(QEvent* event) {
    // Every key is the field's: no shortcut of the window takes it first.
    if (event->type() == QEvent::ShortcutOverride &&
        keycodeof(static_cast<QKeyEvent*>(event)).code > 20) {
        event->accept();
        return true;
    }
    return QLineEdit::event(event);
}

// The code is checked first, so Backspace and Delete clear the field only when keycodeof gives
// them a code of 20 or less.
void TVkeycodeedit::keyPressEvent(QKeyEvent* event) {
    const Tkeycode k = keycodeof(event);
    if (k.code > 20) {
        setcode(k.code);
        return;
    }
    if (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete) {
        setcode(0);
        return;
    }
    // Tab, Enter, Escape and the rest go on to the dialog.
    event->ignore();
}

void TVkeycodeedit::inputMethodEvent(QInputMethodEvent* event) {
    event->ignore();
}

void TVkeycodeedit::mousePressEvent(QMouseEvent* event) {
    // The middle button would paste the selection.
    if (event->button() == Qt::MiddleButton) return;
    QLineEdit::mousePressEvent(event);
}

void TVkeycodeedit::mouseReleaseEvent(QMouseEvent* event) {
    // The matching release is swallowed too, so the line edit never sees half of a middle click.
    if (event->button() == Qt::MiddleButton) return;
    QLineEdit::mouseReleaseEvent(event);
}

// --- the dialog

TVFshortcutedit::TVFshortcutedit(TVdatamodule& dm, QWidget* parent)
    : TVchromedialog(dm, parent), dm_(dm) {
    setObjectName(QStringLiteral("TVFshortcutedit"));
    settitle(QStringLiteral("ADD SHORTCUT"));
    setFont(sizedfont(font(), 8));

    auto* grid = new QGridLayout(body());
    grid->setContentsMargins(12, 10, 12, 8);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(10);
    const auto label = [this](const QString& text) { return new QLabel(text, body()); };
    const auto tick = [this](const QString& name, const QString& caption, const QString& what) {
        auto* t = new TVtickbox(body());
        t->setObjectName(name);
        t->sethint(caption, QStringLiteral("Mark if you want to get the output character with "
                                           "the %1 key.")
                                .arg(what));
        return t;
    };

    VEinputsign = new TVkeycodeedit(body());
    VEinputsign->setObjectName(QStringLiteral("VEinputsign"));
    VEinputsign->setFixedSize(36, 30);
    VEinputsign->setAlignment(Qt::AlignCenter);
    sethoverhint(VEinputsign, QStringLiteral("INPUT CHARACTER"),
                 QStringLiteral("Enter input character."));
    VIshift = tick(QStringLiteral("VIshift"), QStringLiteral("SHIFT"), QStringLiteral("shift"));
    VIctrl = tick(QStringLiteral("VIctrl"), QStringLiteral("CTRL"), QStringLiteral("control"));
    VIalt = tick(QStringLiteral("VIalt"), QStringLiteral("ALT"), QStringLiteral("alt"));
    VEoutputsign = new QLineEdit(body());
    VEoutputsign->setObjectName(QStringLiteral("VEoutputsign"));
    VEoutputsign->setMaxLength(1);
    VEoutputsign->setFixedSize(36, 30);
    VEoutputsign->setAlignment(Qt::AlignCenter);
    sethoverhint(VEoutputsign, QStringLiteral("OUTPUT CHARACTER"),
                 QStringLiteral("Output character."));
    VIinsertsymbol = new TVpicturebutton(symbolpicture(false), symbolpicture(true), body());
    VIinsertsymbol->setObjectName(QStringLiteral("VIinsertsymbol"));
    VIinsertsymbol->sethint(QStringLiteral("INSERT CHARACTER"),
                            QStringLiteral("Show available characters and insert selected one."));

    grid->addWidget(label(QStringLiteral("Key:")), 0, 0);
    grid->addWidget(VEinputsign, 0, 1);
    auto* ticks = new QWidget(body());
    auto* th = new QHBoxLayout(ticks);
    th->setContentsMargins(8, 0, 0, 0);
    th->setSpacing(4);
    // Each tick box is followed by its caption and an 8-pixel gap.
    for (auto [t, text] :
         {std::pair{VIshift, "Shift"}, std::pair{VIctrl, "Ctrl"}, std::pair{VIalt, "Alt"}}) {
        th->addWidget(t);
        th->addWidget(new QLabel(QString::fromLatin1(text), ticks));
        th->addSpacing(8);
    }
    grid->addWidget(ticks, 0, 2, 1, 2);
    grid->addWidget(label(QStringLiteral("Output:")), 1, 0);
    grid->addWidget(VEoutputsign, 1, 1);
    grid->addWidget(VIinsertsymbol, 1, 2, Qt::AlignLeft);
    auto* guide = label(QStringLiteral("Press the key, mark the keys held with it and choose the "
                                       "character it types."));
    guide->setWordWrap(true);
    QPalette pal = guide->palette();
    pal.setColor(QPalette::WindowText, QColor(110, 110, 110));
    guide->setPalette(pal);
    grid->addWidget(guide, 2, 0, 1, 4);
    // The stretching last column and empty fourth row keep the fields packed at the top left.
    grid->setColumnStretch(3, 1);
    grid->setRowStretch(3, 1);

    VLBok = addbutton(QStringLiteral("VLBok"), QStringLiteral("OK"), 73);
    VLBok->sethint(QStringLiteral("OK"), QStringLiteral("Ok."));
    connect(VLBok, &QAbstractButton::clicked, this, &TVFshortcutedit::VLBokClick);
    VLBcancel = addbutton(QStringLiteral("VLBcancel"), QStringLiteral("Cancel"), 73);
    VLBcancel->sethint(QStringLiteral("CANCEL"), QStringLiteral("Cancel."));
    connect(VLBcancel, &QAbstractButton::clicked, this, &QDialog::reject);
    connect(VIinsertsymbol, &QAbstractButton::clicked, this, &TVFshortcutedit::chooseoutput);

    setFixedSize(320, 190);
    VEinputsign->setFocus();
}

// The whole shortcut is kept, so fields not edited here, such as its id, come back unchanged from
// shortcut(). An output code of 0 or below leaves the field empty.
void TVFshortcutedit::setshortcut(const Tshortcut& s, int charset, const QString& face) {
    shortcut_ = s;
    charset_ = charset;
    face_ = face;
    VIshift->setticked(s.shift);
    VIctrl->setticked(s.ctrl);
    VIalt->setticked(s.alt);
    VEinputsign->setcode(s.input);
    // The output field uses the preview face at 12 points in the set's charset, so it shows the
    // character as it will be typed.
    VEoutputsign->setFont(charsetfont(face, 12));
    VEoutputsign->setText(s.output > 0 ? bytecharacter(charset, s.output) : QString());
}

bool TVFshortcutedit::edit(TVdatamodule& dm, QWidget* parent, Tshortcut& s, int charset,
                           const QString& face) {
    hidehint();
    TVFshortcutedit d(dm, parent);
    d.setshortcut(s, charset, face);
    if (d.exec() != QDialog::Accepted) return false;
    s = d.shortcut();
    return true;
}

// Focus and cursor go to the end of the output field first, so the chosen character lands there.
// The chooser is 280 pixels wider than the dialog and starts 140 left of it, 34 above its bottom
// edge, with that same top as its limit. Example: a frame at (500, 300) sized 320 x 190 gives a
// top-left of (360, 456) and a width of 600.
void TVFshortcutedit::chooseoutput() {
    VEoutputsign->setFocus();
    VEoutputsign->end(false);
    const QRect frame = frameGeometry();
    const QPoint topleft(frame.left() - 140, frame.top() + frame.height() - 34);
    const int code =
        TVFaddsymbol::choose(this, face_, charset_, topleft, frame.width() + 280, topleft.y());
    // -1 (Cancel, right button, Escape or lost focus) leaves the field as it was.
    if (code != -1) VEoutputsign->setText(bytecharacter(charset_, code));
}

void TVFshortcutedit::VLBokClick() {
    hidehint();
    // A key code of 0 means the key field is empty.
    if (VEinputsign->code() == 0) {
        dm_.showprompt(false, QStringLiteral("Sign cannot be empty !"));
        return;
    }
    int output = 0;
    // checkoutputsign checks the text against the charset and stores its code in output; a
    // non-empty result is the message.
    const QString problem = checkoutputsign(dm_, VEoutputsign->text(), charset_, &output);
    if (!problem.isEmpty()) {
        dm_.showprompt(false, problem);
        VEoutputsign->setFocus();
        return;
    }
    // The shortcut is only changed once both checks pass, so a refused OK leaves it as it was
    // loaded.
    shortcut_.input = VEinputsign->code();
    shortcut_.output = output;
    shortcut_.shift = VIshift->ticked();
    shortcut_.ctrl = VIctrl->ticked();
    shortcut_.alt = VIalt->ticked();
    accept();
}
