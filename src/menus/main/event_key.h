// The front-end back key: steps back one screen on the screen stack, along the screens' own back
// buttons, and quits the app from the play screen. Every key event is reported as handled while it listens.
#pragma once

namespace zandri {

struct FrontContext;

class FrontBackKey {
 public:
  // Names every screen's parent on the context's screen stack.
  explicit FrontBackKey(FrontContext& front);
  ~FrontBackKey();
  void listen_keys();
  void clean();
  bool listening() const { return listener_ != 0; }

 private:
  FrontContext& front_;
  int listener_ = 0;
};

}  // namespace zandri
