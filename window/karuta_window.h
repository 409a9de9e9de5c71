// KarutaWindow: the main window, holder of the whole game state, its controls and its handlers.
//
// The window owns its controls (through the platform's register) and the game state below; the game
// reaches controls only through the accessors, never through references of its own. The handlers of
// game play are defined in play/, one file each; the design and opening are in window/.
#pragma once

#include <memory>
#include <vector>

#include "platform/array.h"
#include "platform/canvas.h"
#include "platform/graphics.h"
#include "platform/label.h"
#include "platform/listbox.h"
#include "platform/menu.h"
#include "platform/push_button.h"
#include "platform/separator.h"
#include "platform/text_area.h"
#include "platform/text_field.h"
#include "platform/timer.h"
#include "platform/types.h"
#include "platform/window.h"

namespace nimbrel {

using platform::Double;
using platform::Integer;
using platform::String;

class KarutaWindow : public platform::Window {
 public:
  static constexpr const char* kClassName = "KarutaWindow.KarutaWindow";

  // The mats of the ten card slots.
  class CardCanvas : public platform::Canvas {
   public:
    // Makes member `index` of the array.
    CardCanvas(platform::Window& owner, Integer index);
  };
  // The cards lying on the mats.
  class FudaCanvas : public platform::Canvas {
   public:
    FudaCanvas(platform::Window& owner, Integer index);
  };

  KarutaWindow();  // a new window with its state at the new-window values; Construct() builds it
  ~KarutaWindow() override;
  String ClassName() const override { return kClassName; }

  // ---- Game state, in declaration order -------------------------------------------------------
  Integer n = 0;                                  // declared; unused
  Integer OdaiNum = 0;                            // PoemNum of the current prompt
  platform::Array<Integer, 10> FudaNum;           // PoemNum dealt to each card slot
  bool Seikai = false;                            // the last judged click was right
  Integer MyPoint = 0;                            // points of the last judged click
  Integer TotalPoint = 0;                         // score of the running game
  Double OKtime = 0.0;                            // clock at the last revealing tick or judged click
  Double StartTime = 0.0;                         // clock at the last press of Start
  Double MyTime = 0.0;                            // OKtime - StartTime
  bool GameStarted = false;                       // the prompt is being revealed
  platform::Array<String, 100> OdaiString;        // prompt texts by PoemNum
  platform::Array<String, 100> FudaString;        // declared; unused
  bool Eclick = false;                            // declared; unused
  String MyFont;                                  // font family given at opening
  Integer Kaisu = 0;                              // round of the running game, 0..10
  String shogo;                                   // the player's title
  Integer HighScore = 0;                          // best total since the window opened
  bool OkClick = false;                           // a click of this round has been judged
  platform::Array<Integer, 100> r;                // declared; unused
  platform::Array<Integer, 10> k;                 // declared; unused
  platform::Array<Integer, 16> Memory;            // declared; unused
  platform::Matrix<Integer, 10, 10> Great;        // every PoemNum once; row Kaisu-1 is dealt
  platform::Matrix<Integer, 10, 10> GTO;          // staging area of the shuffle's exchanges

  // ---- Control accessors: lookup by name (and index) plus the type test ------------------------
  std::shared_ptr<platform::Canvas> CardCanvas(Integer index) const;
  std::shared_ptr<platform::Canvas> FudaCanvas(Integer index) const;
  std::shared_ptr<platform::Label> StaticText1() const;
  std::shared_ptr<platform::Label> StaticText2() const;
  std::shared_ptr<platform::Label> StaticText3() const;
  std::shared_ptr<platform::TextField> ScoreFiled() const;
  std::shared_ptr<platform::Label> StaticText4() const;
  std::shared_ptr<platform::TextField> TotalScoreField() const;
  std::shared_ptr<platform::Label> StaticText5() const;
  std::shared_ptr<platform::TextField> TimeField() const;
  std::shared_ptr<platform::Timer> MyTimer() const;
  std::shared_ptr<platform::Separator> Separator1() const;
  std::shared_ptr<platform::PushButton> StartButton() const;
  std::shared_ptr<platform::TextArea> OdaiField() const;
  std::shared_ptr<platform::Listbox> ListBox1() const;
  std::shared_ptr<platform::Listbox> ListBox2() const;
  std::shared_ptr<platform::Listbox> ListBox3() const;
  std::shared_ptr<platform::Listbox> ListBox4() const;
  std::shared_ptr<platform::Label> StaticText6() const;
  std::shared_ptr<platform::TextField> KaisuField() const;
  std::shared_ptr<platform::Label> StaticText7() const;
  std::shared_ptr<platform::Label> StaticText8() const;
  std::shared_ptr<platform::TextField> HighScoreField() const;
  std::shared_ptr<platform::Label> ShogoText() const;
  std::shared_ptr<platform::Separator> Separator2() const;
  std::shared_ptr<platform::TextArea> MyField() const;
  std::shared_ptr<platform::Canvas> MyCanvas() const;
  std::shared_ptr<platform::Label> Label1() const;

  // ---- Event handlers ---------------------------------------------------------------------------
  void CardCanvas_Open(platform::Canvas& sender);
  void CardCanvas_Paint(platform::Canvas& sender, platform::Graphics& g,
                        const std::vector<platform::Rect>& areas);
  bool FudaCanvas_MouseDown(platform::Canvas& sender, Integer x, Integer y);
  void FudaCanvas_Open(platform::Canvas& sender);
  void FudaCanvas_Paint(platform::Canvas& sender, platform::Graphics& g,
                        const std::vector<platform::Rect>& areas);
  void ScoreFiled_Open(platform::TextField& sender);
  void TotalScoreField_Open(platform::TextField& sender);
  void MyTimer_Action(platform::Timer& sender);
  void StartButton_Action(platform::PushButton& sender);
  void KaisuField_Open(platform::TextField& sender);
  void HighScoreField_Open(platform::TextField& sender);

  // ---- Menu-item accessors: the item of that name in the window's menu bar ----------------------
  std::shared_ptr<platform::MenuItem> UntitledMenu2() const;
  std::shared_ptr<platform::MenuItem> EditMenu() const;
  std::shared_ptr<platform::AppleMenuItem> UntitledMenu3() const;
  std::shared_ptr<platform::MenuItem> UntitledMenu4() const;
  std::shared_ptr<platform::MenuItem> EditClear() const;
  std::shared_ptr<platform::MenuItem> EditPaste() const;
  std::shared_ptr<platform::MenuItem> EditCopy() const;
  std::shared_ptr<platform::MenuItem> EditCut() const;
  std::shared_ptr<platform::MenuItem> UntitledMenu0() const;
  std::shared_ptr<platform::MenuItem> EditUndo() const;
  std::shared_ptr<platform::MenuItem> FileMenu() const;
  std::shared_ptr<platform::MenuItem> UntitledMenu5() const;
  std::shared_ptr<platform::QuitMenuItem> FileQuit() const;
  std::shared_ptr<platform::MenuItem> UntitledMenu1() const;

  // ---- Window operations -------------------------------------------------------------------------
  void Event_Open() override;  // the window's Open event
  // Shows in card slot i the face of FudaNum(i); does nothing for a PoemNum outside 0..99.
  void Fuda(Integer i);
  // Closes a game: title, game-over dialog, cards and prompt cleared, total back to 0.
  void EndGame();

 protected:
  void Layout() override;
  void CreateControls() override;
  void CreateControls0();  // controls 1 to 30 of the creation order
  void CreateControls1();  // controls 31 to 46

 private:
  // True once a press of Start has dealt a round in this window. Before that there is no prompt to
  // judge a click against, so clicks are ignored.
  bool round_dealt_ = false;
};

}  // namespace nimbrel

// The single main window: the open one, or a new one made and constructed when none is open.
std::shared_ptr<nimbrel::KarutaWindow> KarutaWindow();
