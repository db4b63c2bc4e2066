// Gallery pages of the window chrome: the drawings in every state, the picture sets,
// tab strips, a sample dialog, the hint pop-up and the message dialog.
#include "gallery.h"

#include "app/ui/Uprompt.h"
#include "mainwindow/ui/Uchrome.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// A sheet painted by a function.
class Tsheet : public QWidget {
public:
    // The fixed size is the exact area a scroll area shows and a grab captures.
    Tsheet(QSize size, std::function<void(QPainter&)> draw) : draw_(std::move(draw)) {
        setFixedSize(size);
    }

protected:
    // Each paint clears to white before running draw_, so the draw functions need not fill a
    // background.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        draw_(p);
    }

private:
    std::function<void(QPainter&)> draw_;
};

// save and restore keep the grey pen and the smaller font from carrying over into the drawing that
// follows.
void note(QPainter& p, int x, int y, const QString& text) {
    p.save();
    p.setPen(QColor(120, 120, 120));
    p.setFont(sizedfont(p.font(), 8));
    p.drawText(QPoint(x, y), text);
    p.restore();
}

} // namespace

GALLERYPAGE(drawings, "chrome: drawings") {
    // Each note is a grey caption whose baseline sits 8 pixels above the row it describes (16 over
    // 24, 76 over 84, and so on).
    return new Tsheet({720, 560}, [](QPainter& p) {
        const QFont button = TVlistboxbutton::buttonfont();
        note(p, 10, 16, "drawlistboxbutton: normal, hover, focus, hover + focus");
        // The two flags go (false, false), (true, false), (false, true), (true, true) over the
        // four buttons, in the order the note names the states.
        drawlistboxbutton(p, QRect(10, 24, 73, 25), "Cancel", button, false, false);
        drawlistboxbutton(p, QRect(93, 24, 73, 25), "Cancel", button, true, false);
        drawlistboxbutton(p, QRect(176, 24, 73, 25), "OK", button, false, true);
        drawlistboxbutton(p, QRect(259, 24, 120, 25), "SET PASSWORD", button, true, true);

        note(p, 10, 76, "drawtickbox: unticked, ticked");
        drawtickbox(p, 10, 84, false);
        drawtickbox(p, 35, 84, true);

        note(p, 10, 122, "drawpercentbar: 0, 35, 100, width 14 (no label)");
        // The first three bars are 100 wide at 0, 35 and 100 percent; the fourth is 14 wide, the
        // narrow case the note describes.
        drawpercentbar(10, 130, 100, 0, p);
        drawpercentbar(120, 130, 100, 35, p);
        drawpercentbar(230, 130, 100, 100, p);
        drawpercentbar(340, 130, 14, 60, p);
        note(p, 400, 122, "drawcaptionbar: 70, \"7 / 10\"");
        drawcaptionbar(400, 130, 120, 70, p, "7 / 10");

        note(p, 10, 168, "drawlargepercentbar: 0, 48, 100");
        drawlargepercentbar(10, 176, 180, 0, p);
        drawlargepercentbar(200, 176, 180, 48, p);
        drawlargepercentbar(390, 176, 180, 100, p);

        note(p, 10, 226, "tabs, left packing: active, hovered, resting");
        const QFont tabfont = sizedfont(p.font(), 9, true);
        const QFontMetrics fm(tabfont);
        // Tabs are laid edge to edge: each is its caption's advance plus 12 pixels wide, and x
        // moves on by that width.
        int x = 10;
        const std::pair<const char*, Ttabstate> tabs[] = {{"GENERAL", Ttabstate::active},
                                                          {"SESSIONS", Ttabstate::hovered},
                                                          {"REPETITIONS", Ttabstate::resting}};
        for (const auto& [caption, state] : tabs) {
            const int w = fm.horizontalAdvance(QString::fromLatin1(caption)) + 12;
            drawtab(p, QRect(x, 234, w, 30), caption, tabfont, state, Ttabpacking::left);
            x += w;
        }
        note(p, 10, 290, "main window: ribbon + end + button, base label, bottom line");
        const QFont title = p.font();
        const QPixmap ribbon = drawribbon("Select base", title, 29);
        // The strip is built in layers: the title background scaled to 700 by 33, the ribbon over
        // its left end, the ribbon's right end right after it, and the picture button 12 + 5
        // pixels past the ribbon.
        p.drawPixmap(10, 298, chromepicture("titlelarge").scaled(700, 33));
        p.drawPixmap(10, 298, ribbon);
        p.drawPixmap(10 + ribbon.width(), 298, chromepicture("ribbonright"));
        p.drawPixmap(10 + ribbon.width() + 12 + 5, 298,
                     imagelist(Timageset::Vimagelist4).picture(0));
        const QPixmap label =
            drawbaselabel("Current base: English - German", title, chromepicture("titlelarge"));
        // Centred in the 700-pixel strip: a label 300 wide goes to 10 + 200 = 210, 4 pixels below
        // the strip's top.
        p.drawPixmap(10 + (700 - label.width()) / 2, 298 + 4, label);
        p.drawPixmap(10, 345,
                     drawbottomline(QSize(700, 20),
                                    "Elements: 120   New: 40   Repetitions today: 12", title));
        note(p, 10, 390, "wraptext of a long hint text into 178 pixels (10-point)");
        const QFont textfont = hinttextfont();
        const Twrappedtext wrapped =
            wraptext("Organize (copy, move, remove etc) your elements in your bases.", 178,
                     QFontMetrics(textfont));
        p.setFont(textfont);
        p.drawRect(10, 398, 178, wrapped.height);
        for (int i = 0; i < wrapped.lines.size(); ++i)
            p.drawText(QPoint(10, 398 + i * QFontMetrics(textfont).height() +
                                      QFontMetrics(textfont).ascent()),
                       wrapped.lines[i]);
    });
}

GALLERYPAGE(pictures, "chrome: pictures") {
    return new Tsheet({560, 420}, [](QPainter& p) {
        const std::pair<const char*, Timageset> sets[] = {
            {"Vimagelist1", Timageset::Vimagelist1},
            {"Vimagelist5", Timageset::Vimagelist5},
            {"Vimagelist4", Timageset::Vimagelist4},
            {"VILmark", Timageset::VILmark},
            {"VIsmallarrows", Timageset::VIsmallarrows},
            {"VIsmallarrowsbk", Timageset::VIsmallarrowsbk},
            {"VILfont", Timageset::VILfont},
            {"VILcalender", Timageset::VILcalender},
            {"VILarrowdowngrayborder", Timageset::VILarrowdowngrayborder},
            {"VILdirections", Timageset::VILdirections},
        };
        int y = 10;
        // Each set takes one row: its pictures are spaced their width plus 8 apart from x = 170,
        // and the next row starts their height plus 8 lower.
        for (const auto& [name, set] : sets) {
            const TVimagelist& list = imagelist(set);
            note(p, 10, y + 12, QString::fromLatin1(name));
            for (int i = 0; i < list.count(); ++i)
                p.drawPixmap(170 + i * (list.size().width() + 8), y, list.picture(i));
            y += list.size().height() + 8;
        }
        note(p, 10, y + 12, "information, question");
        p.drawPixmap(170, y, chromepicture("information"));
        p.drawPixmap(210, y, chromepicture("question"));
        // The two icons get a 40-pixel row.
        y += 40;
        note(p, 10, y + 12, "title strips, bottom strip");
        // The three strips are scaled to 300 wide at heights 22, 33 and 37 and stacked at y, y +
        // 26 and y + 63, leaving 4 pixels between each pair.
        p.drawPixmap(170, y, chromepicture("titledialog").scaled(300, 22));
        p.drawPixmap(170, y + 26, chromepicture("titlelarge").scaled(300, 33));
        p.drawPixmap(170, y + 63, chromepicture("bottomstrip").scaled(300, 37));
    });
}

GALLERYPAGE(tabstrips, "chrome: tab strips") {
    auto* page = new QWidget;
    page->setFixedSize(640, 260);
    page->setAutoFillBackground(true);
    // Each strip is a 30-pixel panel with a bold QTabWidget of the captions right below it; the
    // current tab is set before buildtabstrip is given both.
    const auto addstrip = [page](int y, Tstripkind kind, const QStringList& captions, int current) {
        auto* panel = new QWidget(page);
        panel->setGeometry(10, y, 620, 30);
        auto* pages = new QTabWidget(page);
        QFont font = pages->font();
        font.setBold(true);
        pages->setFont(font);
        for (const QString& caption : captions)
            pages->addTab(new QLabel(caption), caption);
        pages->setGeometry(10, y + 30, 620, 80);
        pages->setCurrentIndex(current);
        buildtabstrip(pages, panel, kind);
    };
    // The main window strip starts on its first tab, the statistics strip on REPETITIONS (index
    // 2).
    addstrip(10, Tstripkind::mainwindow, {"HOME", "MANAGER", "STATISTICS"}, 0);
    addstrip(130, Tstripkind::statistics,
             {"GENERAL", "PIE DIAGRAM", "REPETITIONS", "DIFFICULT ELEMENTS", "SESSIONS"}, 2);
    return page;
}

GALLERYPAGE(mainstrip, "chrome: main window strip") {
    // How the main window puts its title strip together.
    auto* page = new QWidget;
    page->setFixedSize(720, 80);
    auto* strip = new TVtitlestrip(Ttitlestyle::large, page);
    // The height comes from stripheight for the large style, the same style the strip was made
    // with.
    strip->setGeometry(0, 0, 720, TVtitlestrip::stripheight(Ttitlestyle::large));
    strip->addpicturebutton("VImaximize", Timageset::Vimagelist1, 1);
    strip->addpicturebutton("VIminimize", Timageset::Vimagelist1, 3);
    const QPixmap ribbonpicture = drawribbon("Select base", strip->font(), 29);
    auto* ribbon = new QLabel(strip);
    ribbon->setObjectName("VIribbon");
    ribbon->setPixmap(ribbonpicture);
    // The ribbon label is exactly as wide as its picture, which puts ribbonright at x =
    // ribbon->width().
    ribbon->setGeometry(0, 0, ribbonpicture.width(), 29);
    auto* ribbonright = new QLabel(strip);
    ribbonright->setPixmap(chromepicture("ribbonright"));
    ribbonright->setGeometry(ribbon->width(), 0, 12, 29);
    auto* ribbonbutton = new TVpicturebutton(Timageset::Vimagelist4, 0, strip);
    // geometry().right() is the last pixel column, so + 1 is the first free column and + 5 is a
    // gap: with ribbonright at x 150 and width 12 it ends at 161, and the button goes to 167.
    ribbonbutton->move(ribbonright->geometry().right() + 1 + 5, 0);
    ribbonbutton->sethint("SELECT BASE", "Choose the base to work with.");
    const QPixmap labelpicture =
        drawbaselabel("Current base: English - German", strip->font(), chromepicture("titlelarge"));
    auto* label = new QLabel(strip);
    label->setPixmap(labelpicture);
    // Centred horizontally in the 720-pixel strip and placed 4 pixels down.
    label->setGeometry((720 - labelpicture.width()) / 2, 4, labelpicture.width(), 29);
    auto* bottom = new QLabel(page);
    bottom->setGeometry(0, 60, 720, 20);
    bottom->setPixmap(drawbottomline(bottom->size(), "Elements: 120   New: 40", page->font()));
    return page;
}

GALLERYPAGE(dialog, "chrome: dialog") {
    auto* dialog = new TVchromedialog;
    dialog->settitle("SAMPLE DIALOG");
    dialog->setFixedSize(360, 220);
    QWidget* body = dialog->body();
    auto* name = new QLabel("Name:", body);
    name->move(12, 12);
    auto* edit = new QLineEdit("English - German", body);
    edit->setGeometry(12, 30, 220, 22);
    auto* tick = new TVtickbox(body);
    tick->setObjectName("VIsample");
    tick->setticked(true);
    tick->move(12, 66);
    tick->sethint("SAMPLE", "A tick box.");
    auto* ticklabel = new QLabel("Show transcription", body);
    ticklabel->move(30, 64);
    auto* number = new QLabel("5", body);
    number->setGeometry(12, 96, 30, 20);
    auto* arrows = new TVsmallarrows(body);
    arrows->move(44, 96);
    // Range and value are set before the connect, so the label starts from its hand-written "5"
    // and only later changes from the arrows reach it.
    arrows->setrange(1, 10);
    arrows->setvalue(5);
    QObject::connect(arrows, &TVsmallarrows::valuechanged, number,
                     [number](int v) { number->setNum(v); });
    auto* font = new TVpicturebutton(Timageset::VILfont, 0, body);
    font->move(250, 30);
    dialog->addbutton("VLBok", "OK", 73);
    dialog->addbutton("VLBcancel", "Cancel", 73);
    return dialog;
}

GALLERYPAGE(hint, "chrome: hint pop-up") {
    auto* popup = new TVhintpopup;
    popup->sethint("MANAGER",
                   layouthint(0, 0, 40, "MANAGER",
                              "Organize (copy, move, remove etc) your elements in your bases.",
                              QRect(0, 0, 1000, 800)));
    return popup;
}

GALLERYPAGE(promptinfo, "prompt: information") {
    // The two prompt pages differ only in the first argument: false here, true on the question
    // page.
    return new TVformprompt(false, "There is no elements in the currently active base ! ");
}

GALLERYPAGE(promptquestion, "prompt: question") {
    return new TVformprompt(true, "Do you really want to remove currently displayed element ?");
}
