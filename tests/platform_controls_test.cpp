// Tests of the controls on Qt: place and containers, texts, fonts, list rows, buttons and timers.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "control_test_support.h"
#include "platform/exceptions.h"
#include "platform/fonts.h"
#include "platform/label.h"
#include "platform/listbox.h"
#include "platform/property_list.h"
#include "platform/push_button.h"
#include "platform/qt_access.h"
#include "platform/runtime.h"
#include "platform/separator.h"
#include "platform/text_area.h"
#include "platform/text_field.h"
#include "platform/timer.h"
#include "platform/window.h"
#include "platform/window_registry.h"
#include "skip_or_fail.h"

namespace {

using platform::Integer;
using platform::PropertyListBuilder;
using platform::String;

// Tests need a concrete window type, and this one adds nothing but the class name it reports.
class Plain : public platform::Window {
 public:
  String ClassName() const override { return "Plain.Plain"; }
};

using test_support::Make;
using test_support::Place;

// Each test gets a fresh 400 by 300 window, so every control's design coordinates are measured
// from its client area. Unhandled exceptions are collected in `reports` by class name.
class PlatformControls : public ::testing::Test {
 protected:
  void SetUp() override {
    w = std::make_shared<Plain>();
    w->Construct();
    w->SetWidth(400);
    w->SetHeight(300);
    // Only the exception's class name is kept, and the second argument is ignored. The push-button
    // test compares this list against the two names it expects.
    platform::SetUnhandledObserver([this](std::string_view class_name, std::string_view) {
      reports.emplace_back(class_name);
    });
  }
  // Order matters here. All windows are closed first, and then queued deleteLater requests are run
  // so that no widget of this test outlives it. Last, the observer is cleared, because its lambda
  // captures `this`, and a later report would otherwise reach a destroyed fixture.
  void TearDown() override {
    w.reset();
    platform::CloseAllWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    platform::SetUnhandledObserver({});
  }
  std::shared_ptr<Plain> w;
  std::vector<std::string> reports;
};

// Design coordinates stay relative to the window even inside a container, while the Qt widget is
// placed relative to its parent. With both parents at Left 21 and Top 69, a card at 31, 75 sits at
// Qt position 10, 6, and moving it to Left 41 gives x 20. The second case lists the entries in
// reverse order to show that order does not matter.
TEST_F(PlatformControls, ControlInsideAnotherKeepsWindowCoordinatesWhateverTheEntryOrder) {
  struct Case {
    const char* what;
    PropertyListBuilder list;
    const char* parent;
  };
  const std::vector<Case> cases = {
      {"left, top, width, height; array member",
       Place(31, 75, 70, 160).Str("InitialParent", "Mat$0"), "Mat$0"},
      {"height, width, top, left; plain name",
       PropertyListBuilder()
           .Int("Height", 160)
           .Int("Width", 70)
           .Int("Top", 75)
           .Int("Left", 31)
           .Str("InitialParent", "Single"),
       "Single"},
  };
  // Both parents share one place, so each case expects the same geometry. "Mat" is made with index
  // 0, which the first case reaches as "Mat$0".
  auto member = Make<platform::Canvas>(*w, "Mat", Place(21, 69, 90, 170), 0);
  auto single = Make<platform::Canvas>(*w, "Single", Place(21, 69, 90, 170));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto card = Make<platform::Canvas>(*w, "Card", c.list);
    // The expected container is chosen by the parent name the case gives.
    const auto mat = std::string(c.parent) == "Mat$0" ? member : single;
    EXPECT_EQ(card->Container(), mat);
    EXPECT_EQ(card->Left(), 31);
    EXPECT_EQ(card->Top(), 75);
    QWidget* widget = platform::qt::WidgetOf(*card);
    EXPECT_EQ(widget->parentWidget(), platform::qt::WidgetOf(*mat));
    EXPECT_EQ(widget->geometry(), QRect(10, 6, 70, 160));
    // The card must be shown within the window's widget tree, not only have the right parent.
    EXPECT_TRUE(widget->isVisibleTo(platform::qt::WindowWidgetOf(*w)));

    card->SetLeft(41);  // still window coordinates
    EXPECT_EQ(widget->x(), 20);
    EXPECT_EQ(card->Left(), 41);
  }
  // An InitialParent naming an array member that does not exist must throw, rather than leave the
  // control without a container.
  EXPECT_THROW(
      Make<platform::Canvas>(*w, "Lost", PropertyListBuilder().Str("InitialParent", "Mat$7")),
      platform::PropertyListException);
}

// Every entry the design gives is kept, including ones the platform may not act on, such as
// DataSource.
TEST_F(PlatformControls, RecordsEveryDesignEntryAndItsPlace) {
  auto label = Make<platform::Label>(*w, "Caption",
                                     PropertyListBuilder()
                                         .Str("Name", "Caption")
                                         .Int("Index", platform::kNoIndex)
                                         .Int("Left", 108)
                                         .Int("Top", 11)
                                         .Int("Width", 30)
                                         .Int("Height", 21)
                                         .Bool("LockLeft", false)
                                         .Int("TabIndex", 2)
                                         .Bool("Enabled", true)
                                         .Bool("Transparent", false)
                                         .Bool("Visible", false)
                                         .Str("DataSource", ""));
  // The list has twelve entries, so twelve are recorded, each keeping its design type; TabIndex
  // comes back as an Integer.
  EXPECT_EQ(label->DesignProperties().size(), 12u);
  EXPECT_EQ(std::get<Integer>(label->DesignProperties().at("TabIndex")), 2);
  EXPECT_EQ(label->Name(), "Caption");
  EXPECT_EQ(label->Index(), platform::kNoIndex);
  EXPECT_EQ(platform::qt::WidgetOf(*label)->geometry(), QRect(108, 11, 30, 21));
  // A Visible of false hides the Qt widget as well as the control's own flag.
  EXPECT_FALSE(label->Visible());
  EXPECT_FALSE(platform::qt::WidgetOf(*label)->isVisibleTo(platform::qt::WindowWidgetOf(*w)));
}

// On the Qt side a CR becomes a line break, but Text answers the string exactly as it was set.
// Multiline turns on word wrap, and Selectable false turns off text interaction. FontSize is read
// as pixels, so 12 gives a pixel size of 12.
TEST_F(PlatformControls, LabelShowsCrAsALineBreakAndItsTextAsWritten) {
  auto label = Make<platform::Label>(*w, "Message",
                                     Place(20, 14, 348, 52)
                                         .Bool("Multiline", true)
                                         .Bool("Selectable", false)
                                         .Str("FontName", "MS明朝")
                                         .Single("FontSize", 12.0f)
                                         .Bool("Bold", true));
  const String text = "総得点は 120 点\r称号は <b>名人</b>";
  label->SetText(text);
  auto* widget = static_cast<QLabel*>(platform::qt::WidgetOf(*label));
  EXPECT_EQ(label->Text(), text);
  EXPECT_EQ(widget->text(), QString::fromUtf8("総得点は 120 点\n称号は <b>名人</b>"));
  EXPECT_EQ(widget->textFormat(), Qt::PlainText);  // markup is shown, never obeyed
  EXPECT_EQ(widget->textInteractionFlags(), Qt::NoTextInteraction);
  EXPECT_TRUE(widget->wordWrap());
  EXPECT_EQ(widget->font().pixelSize(), 12);
  EXPECT_TRUE(widget->font().bold());
  EXPECT_TRUE(label->Bold());
}

// SetTextFont replaces only the family and keeps the 12-pixel size. TextFont answers the name
// asked for, not the family it resolved to.
TEST_F(PlatformControls, TextFontChangesTheFamilyOnlyAndAnswersTheNameAskedFor) {
  auto area = Make<platform::TextArea>(
      *w, "Odai", Place(145, 4, 280, 41).Str("FontName", "MS明朝").Single("FontSize", 12.0f));
  auto button = Make<platform::PushButton>(*w, "Start",
                                           Place(457, 10, 69, 22)
                                               .Str("FontName", "Brush Script MT")
                                               .Single("FontSize", 12.0f)
                                               .Str("Caption", "開始"));
  auto label = Make<platform::Label>(
      *w, "Verdict", Place(404, 472, 100, 20).Str("FontName", "System").Single("FontSize", 0.0f));
  area->SetTextFont("平成明朝");
  button->SetTextFont("平成明朝");
  EXPECT_EQ(area->TextFont(), "平成明朝");
  EXPECT_EQ(button->TextFont(), "平成明朝");
  EXPECT_EQ(area->TextSize(), 12.0);
  EXPECT_EQ(platform::qt::WidgetOf(*area)->font().pixelSize(), 12);
  EXPECT_EQ(platform::qt::WidgetOf(*button)->font().pixelSize(), 12);
  EXPECT_EQ(platform::qt::WidgetOf(*button)->font().families(),
            platform::qt::FontFamiliesFor("平成明朝"));
  // Size 0 is the platform's default size, in pixels like every other size.
  EXPECT_EQ(label->TextSize(), 0.0);
  EXPECT_EQ(platform::qt::WidgetOf(*label)->font().pixelSize(),
            platform::qt::DefaultFontPixelSize());
}

// Without IPAexMincho installed, the expectations below cannot hold, so the test is skipped
// locally or fails in CI. All three Mincho spellings, with or without a space, must resolve to it.
TEST_F(PlatformControls, DesignFontNamesResolveToInstalledFaces) {
  const QStringList installed = QFontDatabase::families();
  if (!installed.contains("IPAexMincho"))
    NIMBREL_SKIP_OR_FAIL_IN_CI("the font IPAexMincho (fonts-ipaexfont-mincho) is not installed");
  for (const char* mincho : {"平成明朝", "MS 明朝", "MS明朝"}) {
    SCOPED_TRACE(mincho);
    EXPECT_EQ(platform::qt::FontFamiliesFor(mincho).value(0), QString("IPAexMincho"));
    EXPECT_EQ(QFontInfo(platform::qt::MakeFont(mincho, 12, false, false, false)).family(),
              QString("IPAexMincho"));
  }
  // "System" maps to Qt's general system font.
  EXPECT_EQ(platform::qt::FontFamiliesFor("System").value(0),
            QFontDatabase::systemFont(QFontDatabase::GeneralFont).family());
  // A brush-script face that is not installed: a cursive face, with Mincho for the Japanese.
  const QStringList script = platform::qt::FontFamiliesFor("Brush Script MT");
  // `value` on an empty list returns an empty string, so a list with no families fails this
  // comparison instead of indexing out of range.
  EXPECT_EQ(script.value(script.size() - 1), QString("IPAexMincho"));
  // A cursive face is checked only when the list holds one before the Mincho fallback. It must
  // then resolve to something other than Qt's default face.
  if (script.size() > 1) {
    QFont cursive(script.value(0));
    EXPECT_NE(QFontInfo(cursive).family(), QFontInfo(QFont()).family());
  }
}

// The Open connection is recorded with its event number and its parameter text. RaiseOpen calls
// the handler at once, so its effect is visible on the next line.
TEST_F(PlatformControls, TextFieldAnswersWhatThePlayerTypedAndRaisesOpen) {
  auto field = Make<platform::TextField>(*w, "Score",
                                         Place(55, 454, 60, 20)
                                             .Col("BackgroundColor", 0x00ffffff)
                                             .Bool("HasBorder", true)
                                             .Bool("Password", false)
                                             .Bool("ReadOnly", false)
                                             .Str("Text", ""));
  int opened = 0;
  field->ConnectOpen([&](platform::TextField& sender) {
    ++opened;
    sender.SetText("0");
  });
  EXPECT_EQ(field->Connections().at(0).number, platform::events::kOpen);
  EXPECT_EQ(field->Connections().at(0).parameters, "( TextField )");
  field->RaiseOpen();
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(field->Text(), "0");

  auto* edit = static_cast<QLineEdit*>(platform::qt::WidgetOf(*field));
  edit->setFocus();
  // The cursor goes to the end without selecting, so the typed "12" is appended to the "0" the
  // handler set, giving "012".
  edit->end(false);
  QTest::keyClicks(edit, "12");
  EXPECT_EQ(field->Text(), "012");
  EXPECT_TRUE(edit->hasFrame());
  EXPECT_FALSE(edit->isReadOnly());
  EXPECT_EQ(edit->echoMode(), QLineEdit::Normal);
}

// A CR maps to a Qt line break and back. A CR LF pair collapses to a single break, so "a\r\nb"
// reads back as "a\rb".
TEST_F(PlatformControls, TextAreaTurnsCrIntoLineBreaksAndBack) {
  auto area = Make<platform::TextArea>(*w, "Odai",
                                       Place(145, 4, 280, 41)
                                           .Bool("HasVerticalScrollbar", false)
                                           .Bool("HasHorizontalScrollbar", false)
                                           .Bool("ReadOnly", false));
  const String poem = "あきのたの\rかりほのいほの";
  area->SetText(poem);
  auto* edit = static_cast<QPlainTextEdit*>(platform::qt::WidgetOf(*area));
  EXPECT_EQ(edit->toPlainText(), QString::fromUtf8("あきのたの\nかりほのいほの"));
  EXPECT_EQ(area->Text(), poem);
  area->SetText("a\r\nb");
  EXPECT_EQ(area->Text(), "a\rb");
  EXPECT_EQ(edit->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  EXPECT_EQ(edit->lineWrapMode(), QPlainTextEdit::WidgetWidth);
}

// A trailing CR closes the last row instead of starting an empty one: "\r" gives a single empty
// row and "" gives none. An empty row between two CRs is kept, as "a\r\rb" shows.
TEST_F(PlatformControls, ListboxRowsAreTheInitialValueSplitAtCr) {
  struct Case {
    String initial;
    std::vector<String> rows;
  };
  const std::vector<Case> cases = {
      {"あきの\rはるすぎて\rあしびきの\r", {"あきの", "はるすぎて", "あしびきの"}},
      {"あきの\rはるすぎて", {"あきの", "はるすぎて"}},
      {"a\r\rb", {"a", "", "b"}},
      {"\r", {""}},
      {"", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.initial);
    auto box = Make<platform::Listbox>(
        *w, "Poems", Place(0, 512, 234, 45).Str("InitialValue", c.initial).Bool("Visible", false));
    // The count is asserted first, so that the row loop never asks for a row the box does not
    // have.
    ASSERT_EQ(box->ListCount(), static_cast<Integer>(c.rows.size()));
    for (std::size_t i = 0; i < c.rows.size(); ++i) EXPECT_EQ(box->List(Integer(i)), c.rows[i]);
    EXPECT_EQ(static_cast<QListWidget*>(platform::qt::WidgetOf(*box))->count(),
              static_cast<int>(c.rows.size()));
    // Valid rows run from 0 to ListCount minus 1, and both ends just outside that range throw.
    EXPECT_THROW(box->List(-1), platform::OutOfBoundsException);
    EXPECT_THROW(box->List(box->ListCount()), platform::OutOfBoundsException);
  }
}

// The handler throws every time. A real mouse click through Qt and a direct Press must both call
// it and both hand the exception to the observer, so two presses give two reports and the test
// keeps running.
TEST_F(PlatformControls, PushButtonActionGoesThroughTheHandlerGuard) {
  auto button = Make<platform::PushButton>(
      *w, "OK", Place(240, 71, 69, 22).Str("Caption", "OK").Bool("Default", true));
  int presses = 0;
  button->ConnectAction([&](platform::PushButton&) {
    ++presses;
    throw platform::NilObjectException("no dialog");
  });
  EXPECT_EQ(button->Caption(), "OK");
  EXPECT_EQ(static_cast<QPushButton*>(platform::qt::WidgetOf(*button))->text(), QString("OK"));
  // An exception from the handler goes to the default report, never through Qt.
  QTest::mouseClick(platform::qt::WidgetOf(*button), Qt::LeftButton);
  button->Press();
  EXPECT_EQ(presses, 2);
  EXPECT_EQ(reports, (std::vector<std::string>{"NilObjectException", "NilObjectException"}));
  EXPECT_EQ(button->Connections().at(0).number, platform::events::kPushButtonAction);
}

// The separator is a sunken horizontal QFrame line. Its design width of 630 is kept even though
// the window is only 400 wide.
TEST_F(PlatformControls, SeparatorIsASunkenHorizontalLine) {
  auto line = Make<platform::Separator>(*w, "Separator1", Place(0, 436, 630, 4));
  auto* frame = static_cast<QFrame*>(platform::qt::WidgetOf(*line));
  EXPECT_EQ(frame->frameShape(), QFrame::HLine);
  EXPECT_EQ(frame->frameShadow(), QFrame::Sunken);
  EXPECT_EQ(line->Width(), 630);  // runs past the window's edge as designed
}

// A timer runs only when it is enabled and its RunMode is not 0. Modes 1 and 2 run when enabled;
// mode 0, or any mode while disabled, does not. Its QTimer is precise and parented to the window's
// widget.
TEST_F(PlatformControls, TimerRunsOnlyWhenEnabledWithAMode) {
  struct Case {
    Integer mode;
    bool enabled;
    bool running;
  };
  const std::vector<Case> cases = {
      {2, true, true}, {1, true, true}, {0, true, false}, {2, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " enabled " << c.enabled);
    auto timer = Make<platform::Timer>(*w, "MyTimer",
                                       PropertyListBuilder()
                                           .Int("RunMode", c.mode)
                                           .Int("Period", 1000)
                                           .Bool("Enabled", c.enabled));
    EXPECT_EQ(timer->IsRunning(), c.running);
    QTimer* qtimer = platform::qt::TimerOf(*timer);
    ASSERT_NE(qtimer, nullptr);
    EXPECT_EQ(qtimer->timerType(), Qt::PreciseTimer);
    EXPECT_EQ(qtimer->parent(), platform::qt::WindowWidgetOf(*w));
  }
}

// After a 30 ms wait, less than 10000 ms remain. Setting the same period again keeps that
// remaining time, while a new period of 20000 restarts the count, so more than 10000 remain.
TEST_F(PlatformControls, TimerPeriodSetAgainLeavesTheScheduleAndANewPeriodRestartsIt) {
  auto timer = Make<platform::Timer>(
      *w, "MyTimer",
      PropertyListBuilder().Int("RunMode", 2).Int("Period", 10000).Bool("Enabled", true));
  QTimer* qtimer = platform::qt::TimerOf(*timer);
  QTest::qWait(30);
  const int before = qtimer->remainingTime();
  ASSERT_LT(before, 10000);
  timer->SetPeriod(10000);
  EXPECT_LE(qtimer->remainingTime(), before);
  timer->SetPeriod(20000);
  EXPECT_GT(qtimer->remainingTime(), 10000);
  EXPECT_EQ(timer->Period(), 20000);
}

// In mode 1 the timer ticks once, then its RunMode becomes kModeOff and it stops. The extra 30 ms
// is six 5 ms periods, enough for a second tick to show up if one happened. Fire raises Action
// even while the timer is off. Switching to multiple mode ticks again, and mode 3 is outside the
// range and throws.
TEST_F(PlatformControls, TimerTicksRaiseActionAndASingleModeTimerTicksOnce) {
  auto timer = Make<platform::Timer>(
      *w, "MyTimer",
      PropertyListBuilder().Int("RunMode", 1).Int("Period", 5).Bool("Enabled", true));
  int ticks = 0;
  timer->ConnectAction([&](platform::Timer&) { ++ticks; });
  EXPECT_EQ(timer->Connections().at(0).parameters, "( Timer )");
  ASSERT_TRUE(QTest::qWaitFor([&] { return ticks >= 1; }, 5000)) << "no tick within 5 s";
  QTest::qWait(30);
  EXPECT_EQ(ticks, 1);
  EXPECT_EQ(timer->RunMode(), platform::Timer::kModeOff);
  EXPECT_FALSE(timer->IsRunning());

  timer->Fire();
  EXPECT_EQ(ticks, 2);
  timer->SetRunMode(platform::Timer::kModeMultiple);
  EXPECT_TRUE(QTest::qWaitFor([&] { return ticks >= 4; }, 5000)) << ticks << " ticks after 5 s";
  EXPECT_THROW(timer->SetRunMode(3), platform::OutOfBoundsException);
}

// Closing the window stops its timers, and turning Enabled off and back on afterwards does not
// start them again.
TEST_F(PlatformControls, ClosingTheWindowStopsItsTimers) {
  auto timer = Make<platform::Timer>(
      *w, "MyTimer",
      PropertyListBuilder().Int("RunMode", 2).Int("Period", 1000).Bool("Enabled", true));
  ASSERT_TRUE(timer->IsRunning());
  w->Close();
  EXPECT_FALSE(timer->IsRunning());
  timer->SetEnabled(false);
  timer->SetEnabled(true);
  EXPECT_FALSE(timer->IsRunning());
}

}  // namespace
