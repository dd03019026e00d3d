// What level 5's searches call now and then while they run, about every thousand nodes: a web
// page hands its thread to the browser there, so that it paints and takes input during a long
// search. The hook must leave the engine alone; the searches read nothing it does, so their moves,
// lines and counts are the same with a hook or without. None by default.
#pragma once

namespace Engine {

struct ProgressHook {
  void (*call)(void* context) = nullptr;
  void* context = nullptr;

  explicit operator bool() const { return call != nullptr; }
  void operator()() const { call(context); }
};

}  // namespace Engine
