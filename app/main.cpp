// The process entry: runtime set-up, static initialisers, Main, finalisers, exit step.
#include "app/startup.h"
#include "platform/runtime.h"

int main(int argc, char** argv) {
  platform::Runtime runtime(argc, argv);
  // The runtime reports an initialiser's error itself; start-up must not then build on a
  // half-initialised program, so Main does not run.
  runtime.RunInitialisers(nimbrel::StaticInitialisers());
  try {
    if (platform::UnhandledCount() == 0) nimbrel::Main();
  } catch (...) {
    // Only the default report itself can fail inside Main, and it has settled a failing exit
    // status before failing; the run still ends in order.
  }
  runtime.RunFinalisers();
  return runtime.ExitStep();
}
