// Pictures as players upload them: a form of the session's fields and one file.
#pragma once

#include <random>
#include <string>

#include "platform/image_codec.h"
#include "server/http.h"

namespace apsis::server {

// As a browser sends it.
inline Request multipart(const Form& fields, const std::string& file) {
    // The parts are told apart by this text alone, so no field and no file may contain it.
    const std::string boundary = "apsis-boundary-7f3a";
    std::string body;
    for (const auto& [name, value] : fields.fields()) {
        body += "--" + boundary + "\r\nContent-Disposition: form-data; name=\"" + name + "\"\r\n\r\n" +
                value + "\r\n";
    }
    // The file comes last, and the two dashes after the final boundary close the form.
    body += "--" + boundary +
            "\r\nContent-Disposition: form-data; name=\"upload\"; filename=\"a.png\"\r\n"
            "Content-Type: application/octet-stream\r\n\r\n" +
            file + "\r\n--" + boundary + "--\r\n";
    // The header names the boundary without the two dashes that precede it in the body.
    return {.is_post = true,
            .target = "/php/ava_saver.php",
            .body = body,
            .content_type = "multipart/form-data; boundary=" + boundary};
}

// Random bytes hardly compress, so the size of the file grows with that of the picture. The same
// seed gives the same pixels.
inline std::string noisyPng(int width, int height, std::uint32_t seed) {
    Pixels pixels(width, height);
    std::mt19937 random(seed);
    for (std::uint8_t& byte : pixels.rgba) byte = static_cast<std::uint8_t>(random());
    // The last channel is the opacity, which is set to full over the noise.
    for (std::size_t i = Pixels::kChannels - 1; i < pixels.rgba.size(); i += Pixels::kChannels)
        pixels.rgba[i] = 0xFF;
    return *encodePng(pixels);
}

}  // namespace apsis::server
