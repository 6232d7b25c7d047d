#pragma once
// The coroutine support routines are built on, as `engine::coro`. Standard
// libraries that predate C++20's <coroutine> (the browser build's) have the
// same types in <experimental/coroutine>; every coroutine include goes
// through here so both build the same code.

#if __has_include(<coroutine>)
#include <coroutine>
namespace engine {
namespace coro = std;
}
#else
#include <experimental/coroutine>
namespace engine {
namespace coro = std::experimental;
}
#endif
