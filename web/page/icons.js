// The HUD's icons, drawn as small SVG pictures of the page's own.

const PATHS = {
  fire: 'M4 14h10l2-3h4v4h-3l-1 2H9l-1 3H5z M16 8l3-3 M18 10l3-1',
  aim: 'M12 3v5 M12 16v5 M3 12h5 M16 12h5 M12 12m-5 0a5 5 0 1 0 10 0a5 5 0 1 0-10 0',
  grenade: 'M9 8h6v3h-6z M8 11h8v9H8z M12 8V4h4',
  jump: 'M12 3l-5 6h3v6h4V9h3z M6 20h12',
  horse: 'M5 20v-6l3-4 1-5 2 2 3-1 3 3-2 2-2-1-2 4v6 M9 20v-5 M16 20v-6',
  hand: 'M7 12V6a1.5 1.5 0 0 1 3 0v5V4a1.5 1.5 0 0 1 3 0v7V5a1.5 1.5 0 0 1 3 0v8a6 6 0 0 1-6 7H10l-5-6 2-1 2 2',
  knife: 'M4 20l8-8 M12 12l7-9 1 1-5 11z',
  camera: 'M4 8h4l2-2h4l2 2h4v11H4z M12 13m-3 0a3 3 0 1 0 6 0a3 3 0 1 0-6 0',
  up: 'M12 5l-6 8h12z M12 13v6',
  down: 'M12 19l-6-8h12z M12 11V5',
  pause: 'M8 5h3v14H8z M13 5h3v14h-3z',
  shop: 'M5 9h14l-1 11H6z M9 9V6a3 3 0 0 1 6 0v3',
  map: 'M3 6l6-2 6 2 6-2v14l-6 2-6-2-6 2z M9 4v14 M15 6v14',
  coin: 'M12 12m-8 0a8 8 0 1 0 16 0a8 8 0 1 0-16 0 M12 7v10 M9.5 9.5h4a1.5 1.5 0 0 1 0 3h-3a1.5 1.5 0 0 0 0 3h4',
  arrow: 'M12 2l7 12h-5v8h-4v-8H5z',
};

export function icon(name) {
  const svg = document.createElementNS('http://www.w3.org/2000/svg', 'svg');
  svg.setAttribute('viewBox', '0 0 24 24');
  svg.setAttribute('aria-hidden', 'true');
  svg.classList.add('icon');
  const path = document.createElementNS('http://www.w3.org/2000/svg', 'path');
  path.setAttribute('d', PATHS[name]);
  svg.append(path);
  return svg;
}
