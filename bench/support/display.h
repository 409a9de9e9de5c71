// Where the benchmarks' children draw. A platform or display that the caller gives
// (QT_QPA_PLATFORM, or $DISPLAY for Qt's xcb platform) serves every child. Without one, the
// start-up runs go to a private Xvfb, so that start-up is timed on an X display as the players' is,
// and every other child goes to Qt's offscreen platform, as do the start-up runs when Xvfb cannot
// be started.
#pragma once

#include <sys/types.h>

#include <memory>
#include <string>

namespace bench {

// A private X server (Xvfb) on a display number of its own choosing.
class PrivateXServer {
 public:
  // Starts Xvfb and waits (up to ten seconds) until it accepts clients. When it cannot,
  // running() is false and failure() says why.
  PrivateXServer();
  // Ends the server. It also ends, by a signal from the kernel, when this process does.
  ~PrivateXServer();
  PrivateXServer(const PrivateXServer&) = delete;
  PrivateXServer& operator=(const PrivateXServer&) = delete;

  bool running() const { return pid_ > 0; }
  const std::string& display() const { return display_; }  // e.g. ":3"
  const std::string& failure() const { return failure_; }

 private:
  pid_t pid_ = -1;
  std::string display_;
  std::string failure_;
};

class ChildDisplays {
 public:
  // Sets QT_QPA_PLATFORM for the children; starts the private server when it is wanted.
  ChildDisplays();
  ~ChildDisplays();

  // Points the children started from now on at the start-up runs' display.
  void UseForStartup();
  // Points them back at the other children's platform, and ends the private server.
  void UseForOthers();

  // The start-up runs' platform, e.g. "xcb on :0", or "offscreen (no X display: ...)".
  std::string StartupPlatform() const;
  // Which platform each kind of child used, for a report's first line.
  std::string Summary() const;

 private:
  std::string platform_;        // the other children's QT_QPA_PLATFORM
  std::string others_;          // and as it is shown, with its display
  std::string server_display_;  // the private server's, when it was started
  std::string no_server_;       // why there is no private server, when one was wanted
  std::unique_ptr<PrivateXServer> server_;
};

}  // namespace bench
