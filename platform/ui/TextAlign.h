#pragma once
// Where text sits in its box, for laid-out labels and for text in pictures alike.

namespace sq {

enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

} // namespace sq
