#pragma once
// The C++20 coroutine library under one name: the standard <coroutine>, or
// the <experimental/coroutine> of older libc++ (the web toolchain's), whose
// types the compiler looks for in std::experimental.
#if __has_include(<coroutine>)
#include <coroutine>
namespace bopple::coro {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
} // namespace bopple::coro
#else
#include <experimental/coroutine>
namespace bopple::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
} // namespace bopple::coro
#endif
