#pragma once
// The functions of platform/web/larkmoor.js that the C++ side calls (the browser's canvas, sound, fetch, tabs).

extern "C" {
void lm_setup();
void lm_frame_begin();
void lm_frame_end(int frame, double frameMs);
void lm_fill(float x, float y, float w, float h, float radius, float r, float g, float b, float a);
int lm_image(const char* path, float x, float y, float w, float h, float r, float g, float b, float a);
// Draws laid-out lines (separated by line breaks) at a size and line height, aligned in the rectangle.
void lm_text(const char* lines, float x, float y, float w, float h, int size, float lineHeight, int bold, int strike,
             int align, int middle, float r, float g, float b, float a);
float lm_text_width(const char* text, int size, int bold);
void lm_keyboard_hide();
int lm_audio_play(const char* path, int loop, float volume);
void lm_audio_stop(int handle);
int lm_audio_volume(int handle, float volume);
void lm_http_send(int id, const char* method, const char* url, const char* headers, const char* body, int bodyLength,
                  int timeoutMs, int maxBytes);
void lm_open_url(const char* url);
void lm_show_message(const char* text);
double lm_now_ms();
}
