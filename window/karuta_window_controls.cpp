// The main window's construction hooks: Layout applies its design, CreateControls makes its 46
// controls from their lists and connects their events to the window's handlers.
#include <string_view>

#include "app/menu_bar1.h"
#include "platform/canvas.h"
#include "platform/label.h"
#include "platform/listbox.h"
#include "platform/push_button.h"
#include "platform/separator.h"
#include "platform/text_area.h"
#include "platform/text_field.h"
#include "platform/timer.h"
#include "window/control_making.h"
#include "window/karuta_window.h"
#include "window/karuta_window_design.h"

namespace nimbrel {

namespace {

using design::ControlDesign;
using design::ControlKind;
using design::Wiring;
// The card-slot classes; the accessors of the same names hide them inside KarutaWindow.
using MatCanvas = class KarutaWindow::CardCanvas;
using CardCanvas = class KarutaWindow::FudaCanvas;

// Each handler's parameter list in the platform's notation, told to the platform at connection.
constexpr std::string_view kCanvasParameters = "( Canvas )";
// Rect() is the platform's array of rectangles; it reaches both Paint handlers as the vector of
// areas.
constexpr std::string_view kPaintParameters = "( Canvas, Graphics, Rect() )";
// The trailing "as Boolean" matches the bool that FudaCanvas_MouseDown returns.
constexpr std::string_view kMouseDownParameters = "( Canvas, Integer, Integer ) as Boolean";
constexpr std::string_view kTextFieldParameters = "( TextField )";
constexpr std::string_view kPushButtonParameters = "( PushButton )";
constexpr std::string_view kTimerParameters = "( Timer )";

// Each connection fetches the control afresh from the register, never through a kept reference.
std::shared_ptr<platform::Canvas> SlotCanvas(const KarutaWindow& window, const ControlDesign& c) {
  // Both slot arrays are fetched as plain Canvas, the type their accessors return. The name and
  // index pick the member, so "CardCanvas" with index 3 is mat 3.
  return FetchControl<platform::Canvas>(window, c.name, c.index);
}

// The four status fields differ only in the handler their Open event goes to, so they share this
// helper.
void ConnectFieldOpen(KarutaWindow& window, const ControlDesign& c,
                      void (KarutaWindow::*handler)(platform::TextField&)) {
  FetchControl<platform::TextField>(window, c.name, c.index)
      ->ConnectOpen(BindHandler(window, handler), platform::String(kTextFieldParameters));
}

void Wire(KarutaWindow& window, const ControlDesign& c) {
  // Connections follow the order the Wiring enumerators list: a mat gets Open then Paint, and a
  // card gets MouseDown, Open, then Paint.
  switch (c.wiring) {
    // Captions, separators, list boxes, both text areas, MyCanvas, Label1 and TimeField carry
    // kNone and get no handler.
    case Wiring::kNone:
      return;
    case Wiring::kCardCanvas:
      SlotCanvas(window, c)->ConnectOpen(BindHandler(window, &KarutaWindow::CardCanvas_Open),
                                         platform::String(kCanvasParameters));
      SlotCanvas(window, c)->ConnectPaint(BindHandler(window, &KarutaWindow::CardCanvas_Paint),
                                          platform::String(kPaintParameters));
      return;
    case Wiring::kFudaCanvas:
      // Only the cards take clicks; the mats under them get no MouseDown handler.
      SlotCanvas(window, c)->ConnectMouseDown(
          BindHandler(window, &KarutaWindow::FudaCanvas_MouseDown),
          platform::String(kMouseDownParameters));
      SlotCanvas(window, c)->ConnectOpen(BindHandler(window, &KarutaWindow::FudaCanvas_Open),
                                         platform::String(kCanvasParameters));
      SlotCanvas(window, c)->ConnectPaint(BindHandler(window, &KarutaWindow::FudaCanvas_Paint),
                                          platform::String(kPaintParameters));
      return;
    case Wiring::kScoreFiled:
      // Returning the void helper's call ends the case just as the plain returns above do.
      return ConnectFieldOpen(window, c, &KarutaWindow::ScoreFiled_Open);
    case Wiring::kTotalScoreField:
      return ConnectFieldOpen(window, c, &KarutaWindow::TotalScoreField_Open);
    case Wiring::kKaisuField:
      return ConnectFieldOpen(window, c, &KarutaWindow::KaisuField_Open);
    case Wiring::kHighScoreField:
      return ConnectFieldOpen(window, c, &KarutaWindow::HighScoreField_Open);
    case Wiring::kMyTimer:
      // The timer and the push button both connect Action, each with its own parameter string.
      FetchControl<platform::Timer>(window, c.name, c.index)
          ->ConnectAction(BindHandler(window, &KarutaWindow::MyTimer_Action),
                          platform::String(kTimerParameters));
      return;
    case Wiring::kStartButton:
      FetchControl<platform::PushButton>(window, c.name, c.index)
          ->ConnectAction(BindHandler(window, &KarutaWindow::StartButton_Action),
                          platform::String(kPushButtonParameters));
      return;
  }
}

// Makes one control: the list is applied before any of its events is connected.
void Make(KarutaWindow& window, const ControlDesign& c) {
  // Each case names the class to make and then the platform type. For the two slot classes that
  // type is Canvas, the type that Wire and the accessors fetch them as.
  switch (c.kind) {
    case ControlKind::kCardCanvas:
      // kCardCanvas builds KarutaWindow::CardCanvas under its local alias MatCanvas, and
      // kFudaCanvas builds FudaCanvas under the alias CardCanvas. The trailing c.index fits their
      // (owner, index) constructors, which call SetIndex.
      MakeControl<MatCanvas, platform::Canvas>(window, c.name, c.index, c.list, c.index);
      break;
    case ControlKind::kFudaCanvas:
      MakeControl<CardCanvas, platform::Canvas>(window, c.name, c.index, c.list, c.index);
      break;
    case ControlKind::kCanvas:
      MakeControl<platform::Canvas, platform::Canvas>(window, c.name, c.index, c.list);
      break;
    case ControlKind::kLabel:
      MakeControl<platform::Label, platform::Label>(window, c.name, c.index, c.list);
      break;
    case ControlKind::kTextField:
      MakeControl<platform::TextField, platform::TextField>(window, c.name, c.index, c.list);
      break;
    case ControlKind::kTextArea:
      MakeControl<platform::TextArea, platform::TextArea>(window, c.name, c.index, c.list);
      break;
    case ControlKind::kListbox:
      MakeControl<platform::Listbox, platform::Listbox>(window, c.name, c.index, c.list);
      break;
    case ControlKind::kPushButton:
      MakeControl<platform::PushButton, platform::PushButton>(window, c.name, c.index, c.list);
      break;
    case ControlKind::kSeparator:
      MakeControl<platform::Separator, platform::Separator>(window, c.name, c.index, c.list);
      break;
    case ControlKind::kTimer:
      MakeControl<platform::Timer, platform::Timer>(window, c.name, c.index, c.list);
      break;
  }
  // Wiring comes after the control exists, since each connection looks the control up by name and
  // index.
  Wire(window, c);
}

}  // namespace

void KarutaWindow::Layout() {
  // The menu bar goes in before the list is applied.
  SetMenuBar(::MenuBar1());
  // The list is a static built on the first call, so each Layout applies the same bytes.
  platform::ApplyPropertyList(*this, design::KarutaWindowList());
}

void KarutaWindow::CreateControls() {
  // Running the halves in this order makes every control in table order, so each card still
  // follows its mat; the split at 30 falls between mat 3 and card 3.
  CreateControls0();
  CreateControls1();
}

void KarutaWindow::CreateControls0() {
  const auto& controls = design::KarutaWindowControls();
  // Indices 0 to 29: slots 1 and 0, the captions and status fields, the timer, both separators,
  // StartButton, OdaiField, the four lists, slot 2 and mat 3.
  for (std::size_t i = 0; i < design::kFirstHalf; ++i) Make(*this, controls[i]);
}

void KarutaWindow::CreateControls1() {
  const auto& controls = design::KarutaWindowControls();
  // Indices 30 to 45: card 3, slots 4 to 9, MyField, MyCanvas and Label1.
  for (std::size_t i = design::kFirstHalf; i < controls.size(); ++i) Make(*this, controls[i]);
}

}  // namespace nimbrel
