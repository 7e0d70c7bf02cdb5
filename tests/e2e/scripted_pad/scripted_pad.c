/* A game controller for the gamepad programs under wine, without a device file: loaded with
 * LD_PRELOAD into wine's processes, it waits in each for SDL's joystick part to be started (only
 * wine's device bus, in winedevice.exe, starts it), attaches one virtual joystick there and copies
 * its state from the control file named by KEXO_PAD_CONTROL at every joystick update.
 *
 * The joystick has 6 axes, 12 buttons and 1 hat, so wine presents it as a plain HID joystick (X,
 * Y, Z, Rx, Ry, Rz); with 14 buttons or more, or as an SDL game controller, wine would present
 * the XInput layout instead. The control file holds one line, "X Y Z RX RY RZ BUTTONS HAT": the
 * axes in the game's units (-1024..1024), BUTTONS a mask of the buttons down (bit 0 is button 0)
 * and HAT SDL's hat bits. A script replaces the file whole (write and rename).
 *
 * The buttons the joystick last took from the file are written to KEXO_PAD_CONTROL.buttons as one
 * line of 20 digits, the mask, whenever they change: wine's device process can run too seldom on a
 * loaded machine to see a short tap at all, so a walk waits there until it has seen a press, and
 * its release, before it counts the tap's time.
 *
 * In the game's process it also counts the frames drawn, for the walks' waits: Mesa's software GLX
 * puts each frame the game shows on the window as an image (XPutImage or XShmPutImage), which this
 * library takes first and counts before passing it on, writing the count to KEXO_PAD_CONTROL.frames
 * as one line of 20 digits.
 *
 * Built without sanitizers by the test that uses it: it runs inside wine's native processes. */
#define _GNU_SOURCE
#include <SDL2/SDL.h>
#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>
#include <fcntl.h>
#include <dlfcn.h>
#include <limits.h>
#include <pthread.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

enum { AxisCount = 6, ButtonCount = 12, HatCount = 1 };

/* Its own vendor and product: wine keeps the driver it chose for a device in the prefix's registry. */
enum { VendorId = 0x1209, ProductId = 0x6b78 };

static const char* controlPath;
static SDL_Joystick* joystick;

/* Writes VALUE as one line of 20 digits over the start of the file named by the control file's
 * name and SUFFIX, which *FILE keeps open from the first write on (-1 before it, and after a
 * failed write, which opens it again at the next); false when it cannot be written. */
static int WriteNumber(int* file, const char* suffix, unsigned long value) {
    if (*file < 0) {
        char path[PATH_MAX];
        snprintf(path, sizeof path, "%s%s", controlPath, suffix);
        *file = open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (*file < 0) return 0;
    }
    char line[32];
    const int length = snprintf(line, sizeof line, "%020lu\n", value);
    if (pwrite(*file, line, (size_t)length, 0) == length) return 1;
    close(*file);
    *file = -1;
    return 0;
}

/* The buttons last written to KEXO_PAD_CONTROL.buttons, none before the first. */
static int buttonsFile = -1;
static unsigned long buttonsShown = ~0ul;

#define PAD_SDL_FUNCTION(name) static __typeof__(name)* p##name;
#define PAD_SDL_FUNCTIONS                  \
    PAD_SDL_FUNCTION(SDL_WasInit)          \
    PAD_SDL_FUNCTION(SDL_JoystickAttachVirtualEx) \
    PAD_SDL_FUNCTION(SDL_JoystickOpen)     \
    PAD_SDL_FUNCTION(SDL_JoystickSetVirtualAxis) \
    PAD_SDL_FUNCTION(SDL_JoystickSetVirtualButton) \
    PAD_SDL_FUNCTION(SDL_JoystickSetVirtualHat) \
    PAD_SDL_FUNCTION(SDL_GetError)
PAD_SDL_FUNCTIONS
#undef PAD_SDL_FUNCTION

static int LoadSdl(void* sdl) {
#define PAD_SDL_FUNCTION(name) \
    if (!(p##name = (__typeof__(name)*)dlsym(sdl, #name))) return 0;
    PAD_SDL_FUNCTIONS
#undef PAD_SDL_FUNCTION
    return 1;
}

static Sint16 ToSdlAxis(long value) {
    long scaled = value * 32767 / 1024;
    if (scaled > 32767) scaled = 32767;
    if (scaled < -32768) scaled = -32768;
    return (Sint16)scaled;
}

/* Called by SDL inside its joystick update, on the thread of wine's device bus. */
static void SDLCALL Update(void* userdata) {
    (void)userdata;
    if (!joystick) return;
    FILE* file = fopen(controlPath, "r");
    if (!file) return;
    long axes[AxisCount];
    unsigned long buttons = 0, hat = 0;
    const int read = fscanf(file, "%ld %ld %ld %ld %ld %ld %lu %lu", &axes[0], &axes[1], &axes[2], &axes[3],
                            &axes[4], &axes[5], &buttons, &hat);
    fclose(file);
    if (read != 8) return;
    for (int i = 0; i < AxisCount; ++i) pSDL_JoystickSetVirtualAxis(joystick, i, ToSdlAxis(axes[i]));
    for (int i = 0; i < ButtonCount; ++i) pSDL_JoystickSetVirtualButton(joystick, i, (buttons >> i) & 1u);
    pSDL_JoystickSetVirtualHat(joystick, 0, (Uint8)hat);
    if (buttons != buttonsShown && WriteNumber(&buttonsFile, ".buttons", buttons)) buttonsShown = buttons;
}

static void Attach(void) {
    SDL_VirtualJoystickDesc desc;
    memset(&desc, 0, sizeof desc);
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_UNKNOWN;
    desc.naxes = AxisCount;
    desc.nbuttons = ButtonCount;
    desc.nhats = HatCount;
    desc.vendor_id = VendorId;
    desc.product_id = ProductId;
    desc.name = "Scripted Pad";
    desc.Update = Update;
    const int index = pSDL_JoystickAttachVirtualEx(&desc);
    if (index < 0) {
        fprintf(stderr, "scripted pad: no virtual joystick: %s\n", pSDL_GetError());
        return;
    }
    joystick = pSDL_JoystickOpen(index);
    if (!joystick) fprintf(stderr, "scripted pad: the virtual joystick does not open: %s\n", pSDL_GetError());
}

/* Polls for SDL's joystick part for five minutes at most: the processes that never start it end
 * their wait, and wine's device process starts it soon after the prefix's first program. */
static void* Wait(void* unused) {
    (void)unused;
    for (int tries = 0; tries < 3000; ++tries) {
        void* sdl = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_NOLOAD);
        if (sdl && LoadSdl(sdl) && pSDL_WasInit(SDL_INIT_JOYSTICK)) {
            Attach();
            return NULL;
        }
        if (sdl) dlclose(sdl);
        usleep(100000);
    }
    return NULL;
}

/* Only wine's own processes (wine64, its preloader, wineserver) wait; the tools that a test runs
 * with the same environment do nothing. */
static int InWine(void) {
    char exe[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (length <= 0) return 0;
    exe[length] = '\0';
    const char* name = strrchr(exe, '/');
    return strncmp(name ? name + 1 : exe, "wine", 4) == 0 && strcmp(name ? name + 1 : exe, "wineserver") != 0;
}

/* The frames drawn so far and the file that shows them; -1 until the first frame opens it, and in
 * the processes that do not count. */
static unsigned long framesDrawn;
static int framesFile = -1;
static int countsFrames;
static pthread_mutex_t framesLock = PTHREAD_MUTEX_INITIALIZER;

/* Whether CALLER, a return address, lies in Mesa's GLX library: wine puts its own window surfaces on
 * the screen with the same calls. */
static int FromGlx(const void* caller) {
    Dl_info info;
    return dladdr(caller, &info) && info.dli_fname && strstr(info.dli_fname, "libGLX_mesa");
}

static void CountFrame(const void* caller) {
    if (!countsFrames || !FromGlx(caller)) return;
    pthread_mutex_lock(&framesLock);
    WriteNumber(&framesFile, ".frames", ++framesDrawn);
    pthread_mutex_unlock(&framesLock);
}

/* The function NAME of LIBRARY, which has been loaded by whoever calls it here: looked up in the
 * library itself, as the libraries wine and Mesa load need not be in the global scope. */
static void* Next(const char* library, const char* name) {
    void* handle = dlopen(library, RTLD_NOW | RTLD_NOLOAD);
    return handle ? dlsym(handle, name) : NULL;
}

int XPutImage(Display* display, Drawable drawable, GC gc, XImage* image, int sourceX, int sourceY, int x, int y,
              unsigned int width, unsigned int height) {
    static __typeof__(XPutImage)* next;
    if (!next) next = (__typeof__(XPutImage)*)Next("libX11.so.6", "XPutImage");
    CountFrame(__builtin_return_address(0));
    return next(display, drawable, gc, image, sourceX, sourceY, x, y, width, height);
}

Bool XShmPutImage(Display* display, Drawable drawable, GC gc, XImage* image, int sourceX, int sourceY, int x, int y,
                  unsigned int width, unsigned int height, Bool sendEvent) {
    static __typeof__(XShmPutImage)* next;
    if (!next) next = (__typeof__(XShmPutImage)*)Next("libXext.so.6", "XShmPutImage");
    CountFrame(__builtin_return_address(0));
    return next(display, drawable, gc, image, sourceX, sourceY, x, y, width, height, sendEvent);
}

__attribute__((constructor)) static void Start(void) {
    controlPath = getenv("KEXO_PAD_CONTROL");
    if (!controlPath || !InWine()) return;
    countsFrames = 1;
    pthread_t thread;
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
    pthread_create(&thread, &attributes, Wait, NULL);
    pthread_attr_destroy(&attributes);
}
