// The resource that holds the embedded font: shared by its resource script and the code
// that registers it.
#pragma once

#define ZAHLAWIYA_EMBEDDED_FONT_RESOURCE 300
