#include "knowledge/ui/Uinitsaples.h"

#include "app/Udatamodule.h"
#include "knowledge/samplebases.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QTimer>

TVFinitsamples::TVFinitsamples(TVdatamodule& dm, QWidget* parent)
    : TVchromedialog(dm, parent), dm_(dm) {
    setObjectName(QStringLiteral("TVFinitsamples"));
    settitle(QStringLiteral("Larkspire"));
    setFont(sizedfont(font(), 8));
    setFixedSize(400, 130);
    // Nothing to cancel: no close image, no buttons.
    titlestrip()->closebutton()->hide();

    VIicon = new QLabel(body());
    VIicon->setObjectName(QStringLiteral("VIicon"));
    VIicon->setPixmap(chromepicture(QStringLiteral("information")));
    VIicon->setGeometry(8, 10, 32, 32);
    Vlabel1 = new QLabel(QStringLiteral("Please wait while Larkspire updates configuration files. "
                                        "This may take a moment."),
                         body());
    Vlabel1->setObjectName(QStringLiteral("Vlabel1"));
    Vlabel1->setWordWrap(true);
    Vlabel1->setGeometry(48, 8, 322, 40);
    VIprogressbar = new QLabel(body());
    VIprogressbar->setObjectName(QStringLiteral("VIprogressbar"));
    VIprogressbar->setGeometry(12, 62, 357, 14);

    auto timer = [this](const char* name, int interval) {
        auto* t = new QTimer(this);
        t->setObjectName(QString::fromLatin1(name));
        t->setInterval(interval);
        return t;
    };
    VTstart = timer("VTstart", 200);
    VT1 = timer("VT1", 50);
    VT2 = timer("VT2", 50);
    VT3 = timer("VT3", 500);
    VTend = timer("VTend", 200);
    connect(VTstart, &QTimer::timeout, this, [this] {
        step(VTstart, VT1, 0, [this] { folder_ = createsamplefolders(dm_, userid_); });
    });
    connect(VT1, &QTimer::timeout, this,
            [this] { step(VT1, VT2, 33, [this] { createsamplebase(dm_, userid_, folder_, 1); }); });
    connect(VT2, &QTimer::timeout, this,
            [this] { step(VT2, VT3, 66, [this] { createsamplebase(dm_, userid_, folder_, 2); }); });
    connect(VT3, &QTimer::timeout, this, [this] {
        step(VT3, VTend, 100, [this] { createsamplebase(dm_, userid_, folder_, 3); });
    });
    connect(VTend, &QTimer::timeout, this, [this] {
        VTend->stop();
        finished_ = true;
        accept();
    });
}

void TVFinitsamples::prepare(int userid) {
    userid_ = userid;
    drawbar(0);
    VTstart->start();
}

void TVFinitsamples::step(QTimer* self, QTimer* next, int percent,
                          const std::function<void()>& work) {
    self->stop();
    work();
    drawbar(percent);
    next->start();
}

void TVFinitsamples::drawbar(int percent) {
    progress_ = percent;
    QPixmap bar(VIprogressbar->size());
    bar.fill(Qt::transparent);
    QPainter p(&bar);
    drawpercentbar(0, 0, bar.width(), percent, p);
    p.end();
    VIprogressbar->setPixmap(bar);
}

void TVFinitsamples::reject() {
    if (finished_) TVchromedialog::reject();
}

void TVFinitsamples::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) return; // cannot be cancelled
    TVchromedialog::keyPressEvent(event);
}

void runinitsamples(TVdatamodule& dm, int userid, QWidget* parent) {
    TVFinitsamples window(dm, parent);
    window.prepare(userid);
    window.exec();
}
