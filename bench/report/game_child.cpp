// The report's game child: start-up to the first frame, then a whole game dealing all 100 faces.
#include <cstdio>
#include <set>
#include <string>

#include "platform/picture.h"
#include "platform/qt_access.h"
#include "platform/random.h"
#include "platform/runtime.h"
#include "report/children.h"
#include "support/nimbrel_child.h"
#include "window/karuta_window.h"

namespace report {

namespace {

using platform::Integer;

std::set<std::string> loaded;

void Finish() {
  std::printf("pictures %zu\n", loaded.size());
  std::fflush(stdout);
  // Quit once the dialog and the cleared table have been painted.
  bench::AfterPendingEvents([] { platform::Quit(); });
}

// Round `round` (1 to 10): a click on Start, then, once its frame is painted, a click on the
// prompt's card. With every draw at its lower bound the shuffle leaves the matrix in its refilled
// order, so round k deals row k - 1: the ten rounds deal the hundred faces once each.
void PlayRound(int round) {
  bench::Click(platform::qt::WidgetOf(*::KarutaWindow()->StartButton()));
  bench::AfterPendingEvents([round] {
    const auto w = ::KarutaWindow();
    for (Integer slot = 0; slot <= 9; ++slot) {
      if (w->FudaNum(slot) != w->OdaiNum) continue;
      bench::Click(platform::qt::WidgetOf(*w->FudaCanvas(slot)));
      break;
    }
    // The tenth answer ends the game: the dialog opens and the cards are cleared.
    bench::AfterPendingEvents([round] { round < 10 ? PlayRound(round + 1) : Finish(); });
  });
}

}  // namespace

int RunGameChild(int argc, char** argv) {
  platform::SetPictureLoadObserver([](const platform::String& name) { loaded.insert(name); });
  return bench::RunNimbrel(argc, argv, [](long long first_paint_ns) {
    std::printf("first_paint_ns %lld\n", first_paint_ns);
    std::fflush(stdout);
    platform::SetDrawSource([](Integer min, Integer) { return min; });
    PlayRound(1);
  });
}

}  // namespace report
