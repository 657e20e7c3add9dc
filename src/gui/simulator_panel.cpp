/*
 * Builds and keeps current a window onto the simulated node: state labels, the last CW, chat and
 * DTMF sent, the connected stations, input boxes, switches and an on-air log. The panel never
 * changes the node directly; each button, box and tick box hands its work to act(), which posts it
 * to the station's loop. What the node reports is read back by refresh(), four times a second and
 * after each incoming line. The log follows its newest line through followAir() and logLine(),
 * while placeClearOf() and fitToFrame() keep the window whole on the screen.
 */
#include "gui/simulator_panel.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTextBlock>
#include <QTextCursor>
#include <QFontDatabase>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "app/app.h"
#include "core/datetime.h"
#include "gui/screen_fit.h"

namespace {
// The refresh period in milliseconds; 250 gives four reads a second.
constexpr int kRefreshMs = 250;
// Starts each incoming log line and is named in the log's caption, so the two always match.
const QLatin1String kIncomingMark("<<");
const QColor kIncomingColour(0, 0, 160);   // dark blue
// The order here must match the order of values[] in refresh(), which pairs them by index; each
// name is also the value label's object name and its key in states_.
const char* const kStates[] = {"Transmitter keyed", "Busy", "Listen-only", "Link enabled", "RTS line", "DTR line",
                               "Carrier", "Receiving signal", "Internet audio", "EchoLink closed"};

QString onOff(bool b) { return b ? QStringLiteral("ON") : QStringLiteral("off"); }
// An empty list shows "-" rather than a blank label.
QString lastOf(const std::vector<std::string>& v) { return v.empty() ? QString("-") : QString::fromStdString(v.back()); }
}  // namespace

const char* const SimulatorPanel::kShowAgainKeys = "Ctrl+Shift+N";

SimulatorPanel::SimulatorPanel(App& app) : app_(app) {
    setObjectName("SimulatorPanel");
    setWindowTitle(QStringLiteral("Simulated node %1").arg(QString::fromStdString(app.node().callsign())));
    // Everything in an area that scrolls, so the panel fits a screen smaller than what it holds.
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    outer->addWidget(scroll);
    contents_ = new QWidget;
    scroll->setWidget(contents_);
    auto* column = new QVBoxLayout(contents_);

    auto* stateBox = new QGroupBox("Node");
    auto* grid = new QGridLayout(stateBox);
    int row = 0;
    // Two states per grid row, each a name and a value label. For example the fifth state (row 4)
    // goes to grid row 2, columns 0 and 1, and the sixth to row 2, columns 2 and 3. The ten states
    // fill five rows.
    for (const char* name : kStates) {
        auto* value = new QLabel;
        value->setObjectName(name);
        grid->addWidget(new QLabel(name), row / 2, (row % 2) * 2);
        grid->addWidget(value, row / 2, (row % 2) * 2 + 1);
        states_[name] = value;
        ++row;
    }
    column->addWidget(stateBox);

    auto* sent = new QGroupBox("Last sent");
    auto* sentForm = new QFormLayout(sent);
    sentForm->addRow("CW", lastCw_ = new QLabel);
    sentForm->addRow("Chat", lastChat_ = new QLabel);
    sentForm->addRow("DTMF", lastDtmf_ = new QLabel);
    column->addWidget(sent);

    auto* stationBox = new QGroupBox("Connected stations");
    auto* stationColumn = new QVBoxLayout(stationBox);
    stations_ = new QListWidget;
    stations_->setMaximumHeight(90);
    stationColumn->addWidget(stations_);
    auto* stationRow = new QHBoxLayout;
    call_ = new QLineEdit;
    call_->setObjectName("callsign");
    call_->setPlaceholderText("Callsign");
    name_ = new QLineEdit;
    name_->setObjectName("name");
    name_->setPlaceholderText("Name");
    auto* connectButton = new QPushButton("Connect");
    auto* disconnectButton = new QPushButton("Disconnect");
    stationRow->addWidget(call_);
    stationRow->addWidget(name_);
    stationRow->addWidget(connectButton);
    stationRow->addWidget(disconnectButton);
    stationColumn->addLayout(stationRow);
    column->addWidget(stationBox);
    connect(connectButton, &QPushButton::clicked, this, [this] {
        // Both texts are copied when clicked, so the posted work does not depend on later edits.
        // An empty callsign does nothing; an empty name is allowed.
        const std::string call = call_->text().trimmed().toStdString(), name = name_->text().trimmed().toStdString();
        if (!call.empty()) act([call, name](SimulatedNode& n) { n.stationConnects(call, name); });
    });
    connect(disconnectButton, &QPushButton::clicked, this, [this] {
        std::string call = call_->text().trimmed().toStdString();
        // With no callsign typed, the selected entry's first word is used; refresh() writes
        // entries as "CALL NAME", so that word is the callsign.
        if (call.empty() && stations_->currentItem()) call = stations_->currentItem()->text().section(' ', 0, 0).toStdString();
        if (!call.empty()) act([call](SimulatedNode& n) { n.stationDisconnects(call); });
    });

    auto* input = new QGroupBox("Send to the node");
    auto* inputForm = new QFormLayout(input);
    auto* dtmfRow = new QHBoxLayout;
    dtmf_ = new QLineEdit;
    dtmf_->setObjectName("dtmf");
    auto* dtmfButton = new QPushButton("Send DTMF");
    dtmfRow->addWidget(dtmf_);
    dtmfRow->addWidget(dtmfButton);
    inputForm->addRow("DTMF digits", dtmfRow);
    auto* chatRow = new QHBoxLayout;
    chat_ = new QLineEdit;
    chat_->setObjectName("chat");
    chat_->setPlaceholderText("CALL>text");
    auto* chatButton = new QPushButton("Send chat");
    chatRow->addWidget(chat_);
    chatRow->addWidget(chatButton);
    inputForm->addRow("Chat line", chatRow);
    column->addWidget(input);
    auto sendDtmf = [this] {
        const std::string digits = dtmf_->text().trimmed().toStdString();
        // Blank or all-space digits are ignored; otherwise the box is emptied before the work is
        // posted.
        if (digits.empty()) return;
        dtmf_->clear();
        act([digits](SimulatedNode& n) { n.receiveDtmf(digits); });
    };
    connect(dtmfButton, &QPushButton::clicked, this, sendDtmf);
    connect(dtmf_, &QLineEdit::returnPressed, this, sendDtmf);
    auto sendChat = [this] {
        // Unlike the DTMF digits, the chat line is not trimmed: only a wholly empty line is
        // ignored.
        const std::string line = chat_->text().toStdString();
        if (line.empty()) return;
        chat_->clear();
        act([line](SimulatedNode& n) { n.receiveChat(line); });
    };
    connect(chatButton, &QPushButton::clicked, this, sendChat);
    connect(chat_, &QLineEdit::returnPressed, this, sendChat);

    auto* switches = new QGridLayout;
    rx_ = new QCheckBox("Internet audio");
    carrier_ = new QCheckBox("Carrier");
    signal_ = new QCheckBox("Receiving signal");
    activity_ = new QCheckBox("EchoLink activity");
    unreachable_ = new QCheckBox("EchoLink not answering");
    auto* closeButton = new QPushButton("Close EchoLink");
    switches->addWidget(rx_, 0, 0);
    switches->addWidget(carrier_, 0, 1);
    switches->addWidget(signal_, 0, 2);
    switches->addWidget(activity_, 1, 0);
    switches->addWidget(unreachable_, 1, 1, 1, 2);
    switches->addWidget(closeButton, 1, 3);
    switches->setColumnStretch(3, 1);
    column->addLayout(switches);
    // clicked fires only on the operator's click and not on setChecked, so refresh() syncing a box
    // to the node never posts work back to the node.
    auto toggles = [this](QCheckBox* box, void (SimulatedNode::*set)(bool)) {
        connect(box, &QCheckBox::clicked, this, [this, set](bool on) { act([on, set](SimulatedNode& n) { (n.*set)(on); }); });
    };
    toggles(rx_, &SimulatedNode::setInternetAudio);
    toggles(carrier_, &SimulatedNode::setCarrier);
    toggles(signal_, &SimulatedNode::setReceivingSignal);
    toggles(activity_, &SimulatedNode::setActivity);
    toggles(unreachable_, &SimulatedNode::setUnreachable);
    connect(closeButton, &QPushButton::clicked, this, [this] { act([](SimulatedNode& n) { n.close(); }); });

    auto* airBox = new QGroupBox(QStringLiteral("On the air (%1 marks what came in)").arg(kIncomingMark));
    auto* airColumn = new QVBoxLayout(airBox);
    airLog_ = new QPlainTextEdit;
    airLog_->setObjectName("airLog");
    airLog_->setReadOnly(true);
    airLog_->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Past kAirLogLines the oldest lines are dropped, which can shift the view; logLine() allows
    // for that.
    airLog_->setMaximumBlockCount(kAirLogLines);
    airLog_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    airLog_->setMinimumHeight(160);
    airColumn->addWidget(airLog_);
    // Connected before any line arrives, so the first range change is already followed.
    followAir();
    column->addWidget(airBox, 1);
    column->addWidget(new QLabel(QStringLiteral("Closed, this panel comes back with %1 on the launcher.").arg(kShowAgainKeys)));
    // Lines are written on the loop's thread, which is Qt's.
    app_.transcript().onLine([this, alive = QPointer<QPlainTextEdit>(airLog_)](const std::string& line) {
        if (alive) logLine(QString::fromStdString(line), false);
    });
    app_.node().onIncoming([this, alive = QPointer<QPlainTextEdit>(airLog_)](const std::string& line) {
        if (!alive) return;
        // The incoming line carries the app clock's time, so it reads in step with the
        // transcript's lines.
        const std::string stamp = stampText(app_.clock().now());
        logLine(QStringLiteral("%1 %2 %3").arg(QString::fromStdString(stamp), kIncomingMark, QString::fromStdString(line)),
                true);
        refresh();   // the boxes tick with their line, so a click after it reads as the log does
    });

    // The node raises no event for the panel: it is read a few times a second.
    auto* timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, [this] { refresh(); });
    timer->start(kRefreshMs);
    // The first read happens at once, so the labels are not blank until the first tick.
    refresh();
}

// The log's height in lines changes also after a line went in (the horizontal scroll bar coming
// with the first wide line takes a line's room): a log that follows its newest line keeps it in
// view whenever the range changes, and only the operator's scrolling up stops that.
void SimulatorPanel::followAir() {
    QScrollBar* bar = airLog_->verticalScrollBar();
    // Following holds only while the bar sits at its maximum, so any scroll up stops it and
    // scrolling back to the bottom restarts it.
    connect(bar, &QScrollBar::valueChanged, this, [this, bar](int value) { followingAir_ = value == bar->maximum(); });
    connect(bar, &QScrollBar::rangeChanged, this, [this, bar](int, int maximum) {
        if (followingAir_) bar->setValue(maximum);
    });
}

// A line at the bottom of the on-air log; the log follows it there unless the operator scrolled up.
void SimulatorPanel::logLine(const QString& text, bool incoming) {
    QScrollBar* bar = airLog_->verticalScrollBar();
    // Read before inserting, because the insertion can change the range and fire the handlers
    // above.
    const bool following = followingAir_;
    QTextCharFormat format;
    if (incoming) format.setForeground(kIncomingColour);
    QTextCursor end(airLog_->document());
    end.movePosition(QTextCursor::End);
    // A new block is added only after existing text, so the first line does not leave an empty
    // line above it.
    if (!airLog_->document()->isEmpty()) end.insertBlock(QTextBlockFormat(), format);
    end.insertText(text, format);
    if (!following) return;
    bar->setValue(bar->maximum());
    followingAir_ = true;   // the oldest line dropped may have moved the view by a line meanwhile
}

void SimulatorPanel::placeClearOf(const std::vector<QRect>& toolPlaces) {
    // Records the frame the size was fitted to; fitToFrame() compares against it.
    fittedFrame_ = screen_fit::frameOf(*this);
    const QSize room = screen_fit::room(*this);
    QSize wanted = contents_->sizeHint();
    // When the contents are taller than the room, the vertical scroll bar will appear, so its
    // width is added to keep the contents from being squeezed sideways.
    if (wanted.height() > room.height()) wanted.rwidth() += style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    resize(wanted.boundedTo(room));
    const QRect area = screen_fit::freeArea(*this);
    // The size with the desktop's frame, which is what must fit in the free area.
    const QSize framed = size().grownBy(fittedFrame_);
    // The extreme positions. For example, an area 1920 wide from 0 with a framed width of 600
    // gives right = 1320.
    const int left = area.left(), right = area.left() + area.width() - framed.width();
    const int top = area.top(), bottom = area.top() + area.height() - framed.height();
    // The right side first: the tool windows keep the top left by default.
    const QPoint corners[] = {{right, top}, {right, bottom}, {left, top}, {left, bottom}};
    QPoint best = corners[0];
    // -1 marks that no corner has been scored yet.
    long fewest = -1;
    for (const QPoint& corner : corners) {
        const QRect covers(corner, framed);
        const long covered = std::count_if(toolPlaces.begin(), toolPlaces.end(),
                                           [&](const QRect& place) { return covers.intersects(place); });
        // The comparison is strict, so ties keep the earlier corner, and with no tool window in
        // the way the top right wins.
        if (fewest < 0 || covered < fewest) {
            fewest = covered;
            best = corner;
        }
    }
    // The chosen corner is passed through wholePlace, which gives the final position.
    move(screen_fit::wholePlace(*this, best));
}

// Framed by the desktop with a frame other than the one it was fitted to: fitted again.
void SimulatorPanel::fitToFrame() {
    // fittedFrame_ is set before the resize and move below, whose own events call back here and
    // then stop at this test instead of repeating.
    if (!isVisible() || screen_fit::frameOf(*this) == fittedFrame_) return;
    fittedFrame_ = screen_fit::frameOf(*this);
    resize(size().boundedTo(screen_fit::room(*this)));
    move(screen_fit::wholePlace(*this, pos()));
}

void SimulatorPanel::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    fitToFrame();
}

void SimulatorPanel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    fitToFrame();
}

void SimulatorPanel::act(std::function<void(SimulatedNode&)> work) {
    SimulatedNode& node = app_.node();
    // The node is captured by reference and the work runs later on the loop, not during this call.
    app_.loop().post([&node, work = std::move(work)] { work(node); });
}

void SimulatorPanel::setText(QLabel* label, const QString& text) {
    // Unchanged text is not set again, so the 250 ms ticks do not relayout or repaint labels that
    // show the same thing.
    if (label->text() != text) label->setText(text);
}

QLabel* SimulatorPanel::stateLabel(const std::string& name) const {
    auto it = states_.find(name);
    // A name that is not in kStates gives nullptr.
    return it == states_.end() ? nullptr : it->second;
}

void SimulatorPanel::refresh() {
    const SimulatedNode& n = app_.node();
    const bool values[] = {n.keyed(), n.busy(), n.listenOnly(), n.linkEnabled(), n.rts(), n.dtr(),
                           n.carrier(), n.receivingSignal(), n.internetAudio(), n.closed()};
    for (size_t i = 0; i < std::size(kStates); ++i) setText(states_[kStates[i]], onOff(values[i]));
    setText(lastCw_, lastOf(n.cwSent()));
    setText(lastChat_, lastOf(n.chatSent()));
    setText(lastDtmf_, lastOf(n.dtmfSent()));
    std::vector<std::string> list;
    for (const ConnectedStation& s : n.stations()) list.push_back(s.name.empty() ? s.call : s.call + " " + s.name);
    // The list is rebuilt only when its entries change, so the operator's selection survives the
    // ticks in between.
    if (list != shownStations_) {
        stations_->clear();
        for (const auto& s : list) stations_->addItem(QString::fromStdString(s));
        shownStations_ = list;
    }
    // Each box is set only when it differs from the node, matching the node's state without
    // repainting a box that already agrees.
    if (rx_->isChecked() != n.internetAudio()) rx_->setChecked(n.internetAudio());
    if (carrier_->isChecked() != n.carrier()) carrier_->setChecked(n.carrier());
    if (signal_->isChecked() != n.receivingSignal()) signal_->setChecked(n.receivingSignal());
    if (activity_->isChecked() != n.activity()) activity_->setChecked(n.activity());
    if (unreachable_->isChecked() != n.unreachable()) unreachable_->setChecked(n.unreachable());
}
