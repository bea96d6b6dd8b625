#pragma once
// The C++20 coroutine types from the standard header where the library has
// it; the web build's C++ library still ships them as
// <experimental/coroutine>, which its compiler accepts for C++20 as well.
#if __has_include(<coroutine>)
#include <coroutine>
namespace engine::coro {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace engine::coro
#else
#include <experimental/coroutine>
namespace engine::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace engine::coro
#endif
