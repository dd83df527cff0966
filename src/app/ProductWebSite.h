#pragma once

// The product web site that the About page links to: the address opened in the browser and the text the
// link shows.
inline constexpr char PRODUCT_WEB_SITE_ADDRESS[] = "https://www.vetusweep.example/";
inline constexpr char PRODUCT_WEB_SITE_TEXT[] = "www.vetusweep.example";
