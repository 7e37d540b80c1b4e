/*
 * Passes each handle to its library's own release call; defining these here lets the header do
 * with forward declarations of the GLib and Pango types.
 */
#include "rt/image/CairoHandles.h"

#include <glib-object.h>
#include <pango/pango.h>

namespace rt {

void GObjectRelease::operator()(void* object) const {
    g_object_unref(object);
}

void GErrorRelease::operator()(GError* error) const {
    g_error_free(error);
}

void PangoAttrListRelease::operator()(PangoAttrList* list) const {
    pango_attr_list_unref(list);
}

void PangoFontDescriptionRelease::operator()(PangoFontDescription* desc) const {
    pango_font_description_free(desc);
}

}  // namespace rt
