#pragma once

#include <functional>

/// Waits up to a minute for `done`, and keeps this thread from taking any event meanwhile: an
/// event could take away the state that the test looks at.
bool waitWithoutEvents(const std::function<bool()>& done);
