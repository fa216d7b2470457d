// The typed event kinds of the game's hubs, compiled here once; their headers declare them extern.

#include "framework/AttemptEvent.h"
#include "framework/MessageEvent.h"
#include "framework/PropertyEvent.h"

namespace framework {

template class PropertyEvent<bool>;
template class PropertyEvent<int>;
template class PropertyEvent<float>;
template class PropertyEvent<std::string>;
template class PropertyEvent<engine::Vector2>;
template class PropertyEvent<engine::Vector3>;
template class PropertyEvent<engine::Value>;

template class TypedMessageEvent<float>;
template class TypedMessageEvent<engine::Vector3>;
template class TypedMessageEvent<engine::Value>;
template class ResultMessageEvent<std::string, bool>;

template class TypedAttemptEvent<engine::Value>;

}  // namespace framework
