// Keeps the whole site in the browser once it has been visited, so that the
// page, its program, the examples and the gallery open without a network.
// The web build (make-offline.mjs) fills in the list and the version.
"use strict";

const siteFiles = [];
const siteVersion = "";
const cacheName = "molven-" + siteVersion;

self.addEventListener("install", (event) => {
    event.waitUntil(caches.open(cacheName).then((cache) => cache.addAll(siteFiles)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
    event.waitUntil(caches.keys()
        .then((names) => Promise.all(names.filter((name) => name.startsWith("molven-") && name !== cacheName)
            .map((name) => caches.delete(name))))
        .then(() => self.clients.claim()));
});

// The site's files from what is kept (a page by its address without the
// query: ?file=... is read by the page itself); anything else from the network.
self.addEventListener("fetch", (event) => {
    const request = event.request;
    if (request.method !== "GET" || new URL(request.url).origin !== location.origin) return;
    event.respondWith(caches.open(cacheName)
        .then((cache) => cache.match(request, { ignoreSearch: request.mode === "navigate" }))
        .then((kept) => kept || fetch(request)));
});
