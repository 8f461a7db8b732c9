#pragma once
// The name a component class has in content: its C++ name without namespaces, read from the
// compiler's own spelling of the type at compile time. Lets a module register its classes by type
// alone (ComponentRegistry::add<Logic_1>()), so each class name is written once, where the class is
// declared. GCC and Clang both spell the function as "... [with T = sq::Logic_1; ...]" or
// "... [T = sq::Logic_1]"; a compiler that does not fails the static_assert below at build time.
#include <string_view>

namespace sq {

template <class T> constexpr std::string_view className() {
    constexpr std::string_view signature = __PRETTY_FUNCTION__;
    constexpr std::string_view key = "T = ";
    constexpr std::size_t begin = signature.find(key) + key.size();
    constexpr std::size_t end = signature.find_first_of(";]", begin);
    constexpr std::string_view qualified = signature.substr(begin, end - begin);
    constexpr std::size_t lastScope = qualified.rfind("::");
    return lastScope == std::string_view::npos ? qualified : qualified.substr(lastScope + 2);
}

namespace class_name_check {
struct Probe;
static_assert(className<Probe>() == "Probe", "className() cannot read this compiler's type names");
} // namespace class_name_check

} // namespace sq
