// The front-end back key: steps back one screen along the screens' own back buttons, and quits the
// app from the play screen. Every key event is reported as handled while it listens.
#pragma once

namespace zandri {

class App;

class FrontBackKey {
 public:
  explicit FrontBackKey(App& app) : app_(app) {}
  ~FrontBackKey();
  void listen_keys();
  void clean();
  bool listening() const { return listener_ != 0; }

 private:
  void on_back();
  App& app_;
  int listener_ = 0;
};

}  // namespace zandri
