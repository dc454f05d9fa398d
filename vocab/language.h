#pragma once

namespace zelkor {

// The interface language. The numbers are the values of the "Language"
// setting: "0" Russian, "1" English.
enum class Language { Russian = 0, English = 1 };

}  // namespace zelkor
